// The polling stations with the desktop's real windows (drawn offscreen), on an election of many
// stations: the search of a normal station in the station revision form (its members and
// substitutes shown in the grid after "Ricerca"), timed up to the moment the windows have redrawn
// the grid, the election and the station chosen before the clock starts; a member added to a
// station in that form, a save with its goals of time and of system calls; and the member list of
// all the stations from the printouts form, from the click, through the confirmation answered at
// once, to the document written and the person told where.
#include "bench/desktop_rounds.h"
#include "bench/first_round.h"
#include "bench/goals.h"
#include "bench/large_election.h"
#include "bench/pdf_baseline.h"
#include "core/record_file.h"
#include "core/records/station_kind.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"
#include "core/save_journal.h"
#include "printouts/forms/frm_tutte_stampe.h"
#include "stations/forms/frm_mod_seggi.h"
#include "stations/member_file.h"
#include "stations/member_roles.h"
#include "stations/substitute_file.h"
#include "stations/tariff_records.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using bench::DesktopSession;
using core::StationMemberRecord;
using core::SubstituteRecord;
using stations::frmModSeggi;

constexpr int kMembers = 5;   // a Presidente, a Segretario and three Scrutatori

template <class Record>
void setPerson(Record& record, int station, int number, const std::string& surname) {
    record.set(Record::Elezione, bench::kElectionType);
    record.set(Record::Data, bench::kElectionDate);
    record.set(Record::SonoSeggio, static_cast<std::int16_t>(station));
    record.set(Record::TipoTariffa, bench::kElectionType);
    record.set(Record::CompoNum, static_cast<std::int16_t>(number));
    record.set(Record::Cognome, surname);
    record.set(Record::Nome, "MARIA");
    record.set(Record::Indirizzo, "VIA ROMA " + std::to_string(number));
    record.set(Record::Partecipazione, "SI");
    record.set(Record::CodiceFiscale, "RSSMRA80A41H501X");
}

// `count` normal stations of five members, each with a substitute of its last Scrutatore, in
// one save. The station tariffs of the election's type come with it.
class StationsElection : public DesktopSession {
public:
    explicit StationsElection(int count) : stations_(count) {
        // A program started for one first round finds the stations its benchmark made.
        if (bench::firstRoundRoot()) {
            start();
            return;
        }
        const core::StationKind kind = core::StationKind::Normal;
        const std::filesystem::path folder = root() / "Elezioni" / bench::kElectionType / bench::kElectionDate;
        std::filesystem::create_directories(folder);
        core::SaveTransaction save;
        core::RecordFile members =
            core::RecordFile::open(folder, std::string(stations::memberFileName(kind)), StationMemberRecord::kSize);
        core::RecordFile substitutes =
            core::RecordFile::open(folder, std::string(stations::substituteFileName(kind)), SubstituteRecord::kSize);
        std::int64_t record = 0;
        for (int station = 1; station <= count; ++station) {
            for (int number = 1; number <= kMembers; ++number) {
                StationMemberRecord member;
                setPerson(member, station, number, "MEMBRO " + std::to_string(station) + "-" + std::to_string(number));
                member.set(StationMemberRecord::Seggio, static_cast<std::int16_t>(count));
                member.set(StationMemberRecord::NumComponenti, static_cast<std::int16_t>(kMembers));
                member.set(StationMemberRecord::Qualifica, std::string(*stations::roleForMember(kind, number)));
                member.set(StationMemberRecord::onorario, core::Currency::fromWhole(150));
                members.write(++record, member);
            }
            SubstituteRecord substitute;
            setPerson(substitute, station, kMembers + 1, "SOSTITUTO " + std::to_string(station));
            substitute.set(SubstituteRecord::RecCompo, static_cast<std::int16_t>(record));
            substitute.set(SubstituteRecord::Qualifica, std::string(stations::kScrutatore));
            substitute.set(SubstituteRecord::onorario, core::Currency::fromWhole(40));
            substitutes.write(station, substitute);
        }
        std::filesystem::create_directories(root() / "Params");
        // Presidente, Segretario, Scrutatore.
        if (stations::StoreTariffRecord(root() / "Params", "Tarseg.dat", 44, bench::kElectionType,
                                        {{core::CurrencyField{20}, core::Currency::fromWhole(120)},
                                         {core::CurrencyField{28}, core::Currency::fromWhole(95)},
                                         {core::CurrencyField{36}, core::Currency::fromWhole(90)}}))
            fail("the station tariffs could not be written");
        if (save.commit()) fail("the election's files could not be written");
        start();
    }

    int stations() const { return stations_; }
    std::filesystem::path folder() const { return root() / "Elezioni" / bench::kElectionType / bench::kElectionDate; }

private:
    int stations_;
};

// The search shows one station of the many it goes through: its plain view holds those, a row for
// each member and substitute of every station.
void DesktopStationSearch(benchmark::State& state) {
    StationsElection election(static_cast<int>(state.range(0)));
    bench::PlainRows people;
    for (int station = 1; station <= election.stations(); ++station) {
        for (int number = 1; number <= kMembers; ++number)
            people.push_back({"MEMBRO " + std::to_string(station) + "-" + std::to_string(number)});
        people.push_back({"SOSTITUTO " + std::to_string(station)});
    }
    bench::timeAction<frmModSeggi>(
        state, election,
        [&election](DesktopSession& e, frmModSeggi& form) {
            form.show();
            e.pickItem(form.Combo1, bench::kElectionType);
            e.pickItem(form.Combo3, bench::kElectionDate);
            e.check(e.user().typeText(form.txtSeggio, std::to_string(election.stations() / 2)), "station");
        },
        [](DesktopSession& e, frmModSeggi& form) {
            e.check(e.user().click(form.cmdRicerca), "Ricerca");
            if (form.MSFlexGrid1.rows() != 1 + kMembers + 1) e.fail("station incomplete");
        },
        [&](DesktopSession&, frmModSeggi&) { return bench::RowsShown{people}; });
}

// The revision of the middle station: "Attiva modifiche", "aggiungi componente", the new
// Scrutatore typed with the fee from the tariff; then "Salva" inserts him after the station's last
// member, every later record moving one place and the substitutes renumbered.
void DesktopStationMemberInsertion(benchmark::State& state) {
    StationsElection election(static_cast<int>(state.range(0)));
    // A form closed is unloaded: each round has its own.
    const auto form = [&]() -> frmModSeggi& { return election.form<frmModSeggi>(); };
    bench::timeRounds(
        state, bench::clickRowName("DesktopStationMemberInsertion/" + std::to_string(state.range(0))), election, 5,
        [&] {
            form().show();
            election.pickItem(form().Combo1, bench::kElectionType);
            election.pickItem(form().Combo3, bench::kElectionDate);
            election.check(election.user().typeText(form().txtSeggio, std::to_string(election.stations() / 2)),
                           "station");
            election.check(election.user().click(form().cmdRicerca), "Ricerca");
            election.check(election.user().click(form().cmdAttiva), "Attiva modifiche");
            election.check(election.user().click(form().Check4), "aggiungi componente");
            election.check(election.user().typeText(form().Text7, "NUOVO"), "surname");
            election.check(election.user().typeText(form().Text2, "MEMBRO"), "name");
            election.check(election.user().typeText(form().Text6, "VIA ROMA 5"), "address");
            election.check(election.user().typeText(form().Text9, "NVOMMB70A01H501X"), "fiscal code");
            election.check(election.user().click(form().Text8), "fee");
            if (!form().cmdSalva.enabled()) election.fail("the member cannot be saved");
        },
        [&] {
            election.expectBox("FATTO!");
            election.check(election.user().click(form().cmdSalva), "Salva");
        },
        [&] { election.close(form()); }, {election.folder(), election.root() / "Params"});
}

// The document written, with no printer, to a PDF file in "Stampe": judged against its own page
// content deflated and the file written (pdf_baseline.h), each file removed after its round.
void DesktopAllStationsList(benchmark::State& state) {
    StationsElection election(static_cast<int>(state.range(0)));
    const auto form = [&]() -> printouts::frmTutteStampe& { return election.form<printouts::frmTutteStampe>(); };
    std::vector<double> baselines;
    const auto measureAndRemovePdfs = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(election.root() / "Stampe")) {
            if (entry.path().extension() != ".pdf") continue;
            std::string why;
            if (!bench::firstRoundRoot()) {
                if (const auto baseline = bench::deflateAndWriteMilliseconds(entry.path(), why)) baselines.push_back(*baseline);
                else election.fail(why);
            }
            std::filesystem::remove(entry.path());
        }
    };
    bench::timeRounds(
        state, bench::clickRowName("DesktopAllStationsList/" + std::to_string(state.range(0))), election, 3,
        [&] {
            form().show();
            election.pickItem(form().Combo1, bench::kElectionType);
            election.pickItem(form().Combo4, bench::kElectionDate);
            election.check(election.user().click(form().cmdAnteprima), "Ricerca");
        },
        [&] {
            election.expectBox("Volete stampare i componenti di tutti i seggi?");
            election.expectBox();   // where the document went
            election.check(election.user().click(form().cmdTSeggi), "Stampa tutti i seggi");
        },
        [&] {
            election.close(form());
            measureAndRemovePdfs();
        });
    if (!baselines.empty()) state.counters[bench::kDeflateAndWriteCounter] = bench::medianOf(baselines);
}

const bool goals = [] {
    bench::saveGoals("Station member added in frmModSeggi, 1,000 stations",
                     bench::clickRowName("DesktopStationMemberInsertion/1000"));
    const std::string list = bench::clickRowName("DesktopAllStationsList/1000");
    bench::clickGoal("All-stations member list to PDF, 1,000 stations", list, {list, bench::kDeflateAndWriteCounter},
                     bench::kPdfFactor);
    bench::listGoal("The station revision form's \"Ricerca\", 100 stations",
                    "DesktopStationSearch/100/iterations:3/repeats:5/manual_time");
    bench::listGoal("The station revision form's \"Ricerca\", 1,000 stations",
                    "DesktopStationSearch/1000/iterations:3/repeats:5/manual_time");
    return true;
}();

}  // namespace

BENCHMARK(DesktopStationSearch)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DesktopStationMemberInsertion)->Arg(1000)->Apply(bench::clickRow);
BENCHMARK(DesktopAllStationsList)->Arg(1000)->Apply(bench::clickRow);
