// The search of a normal polling station in the station revision form, with the desktop's real
// windows (drawn offscreen), on an election of many stations: the station's members and
// substitutes shown in the grid after "Ricerca". Timed up to the moment the windows have redrawn
// the grid; the election and the station are chosen before the clock starts.
#include "bench/desktop_session.h"
#include "bench/goals.h"
#include "bench/large_election.h"
#include "core/record_file.h"
#include "core/records/station_kind.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"
#include "core/save_journal.h"
#include "stations/forms/frm_mod_seggi.h"
#include "stations/member_file.h"
#include "stations/member_roles.h"
#include "stations/substitute_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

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
// one save.
class StationsElection : public DesktopSession {
public:
    explicit StationsElection(int count) : stations_(count) {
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
        if (save.commit()) fail("the election's files could not be written");
        start();
    }

    int stations() const { return stations_; }

private:
    int stations_;
};

void DesktopStationSearch(benchmark::State& state) {
    StationsElection election(static_cast<int>(state.range(0)));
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
        });
}

const bool goals = [] {
    bench::goalMilliseconds("DesktopStationSearch/100/iterations:3/repeats:5/manual_time", 10);
    bench::goalMilliseconds("DesktopStationSearch/1000/iterations:3/repeats:5/manual_time", 50);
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
