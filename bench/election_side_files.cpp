/*
 * Fills an election's side files with made-up but repeatable data, written through the program's
 * own record classes. writeSideFiles runs the groups in turn: station tariffs, normal stations,
 * special stations, the statement if asked for, payments. Each group opens its own SaveTransaction
 * and ends by passing the commit's result to stored, which throws on an error, so groups committed
 * earlier stay when a later one fails. One person counter runs through both kinds of station, and
 * feeOf supplies the fees of the tariff tables as well as those of the members.
 */
#include "bench/election_side_files.h"

#include "bench/election_people.h"

#include "core/number_writers.h"
#include "core/record_file.h"
#include "core/records/meirinc_record.h"
#include "core/records/station_fee_tariff.h"
#include "core/records/station_kind.h"
#include "core/records/station_member_record.h"
#include "core/records/station_state_share.h"
#include "core/records/substitute_record.h"
#include "core/records/versum_record.h"
#include "core/save_journal.h"
#include "payments/document_composition.h"
#include "payments/payment_files.h"
#include "payments/payment_kinds.h"
#include "stations/member_file.h"
#include "stations/member_roles.h"
#include "stations/substitute_file.h"
#include "statement/statement_files.h"

#include <stdexcept>
#include <string>
#include <variant>

namespace bench {
namespace {

namespace fs = std::filesystem;
using core::StationKind;

// Turns the error code of a commit into an exception that names the group; a call that dropped the
// code would let the bench run on an incomplete election.
void stored(std::error_code error, const char* what) {
    if (error) throw std::runtime_error(std::string("the bench's election: ") + what + " could not be written");
}

core::Currency euros(long whole) { return core::Currency::fromWhole(whole); }

// Members are numbered apart from employees, so that no member shares an employee's name by rule.
constexpr std::int64_t kFirstMember = 1'000'000;

// Who sits at a station: a Presidente, a Segretario and four Scrutatori at a normal station; a
// Presidente and two Scrutatori at a special one.
int membersOf(StationKind kind) { return kind == StationKind::Normal ? 6 : 3; }

// Any role other than the first two falls through to the Scrutatore's fee. Changing a figure here
// changes the tariff table and the members' records together.
long feeOf(StationKind kind, std::string_view role) {
    if (role == stations::kPresidente) return kind == StationKind::Normal ? 150 : 100;
    if (role == stations::kSegretario) return 120;
    return kind == StationKind::Normal ? 120 : 80;
}

// Fills the fields that member and substitute records have under the same names; what only one of
// them has is set by writeStations. The fee is passed in because a substitute's is not the role's
// full one.
template <class Record>
void setPerson(Record& record, const core::ElectionFolder& election, int stationCount, int station, int number,
               std::int64_t person, std::string_view role, long fee) {
    const std::string name = personName(person);
    // The last blank parts surname from first name, so a surname of two words stays whole: "DE
    // LUCA MARIO" gives "DE LUCA" and "MARIO".
    const std::size_t blank = name.rfind(' ');
    record.set(Record::Elezione, election.type());
    record.set(Record::Data, election.date());
    // Seggio takes the number of stations of this kind, SonoSeggio the number of this one.
    record.set(Record::Seggio, static_cast<std::int16_t>(stationCount));
    record.set(Record::SonoSeggio, static_cast<std::int16_t>(station));
    record.set(Record::TipoTariffa, election.type());
    record.set(Record::CompoNum, static_cast<std::int16_t>(number));
    record.set(Record::Cognome, name.substr(0, blank));
    record.set(Record::Nome, name.substr(blank + 1));
    record.set(Record::Indirizzo, "VIA " + personName(person + 7).substr(0, blank) + " " +
                                      std::to_string(drawn(person, 20) % 180 + 1));
    record.set(Record::Qualifica, std::string(role));
    // About one person in fifty is absent. The salts 20, 21 and 22 keep house number, attendance
    // and substitution separate draws for the same person.
    record.set(Record::Partecipazione, drawn(person, 21) % 50 == 0 ? "NO" : "SI");
    record.set(Record::CodiceFiscale, fiscalCodeOf(person));
    record.set(Record::onorario, euros(fee));
}

// The members of every station of one kind, station after station, and a substitute for one
// member in ten, linked to the member's record.
void writeStations(const core::ElectionFolder& election, StationKind kind, int count, std::int64_t& person) {
    core::SaveTransaction save;
    core::RecordFile members = core::RecordFile::open(election.path(), std::string(stations::memberFileName(kind)),
                                                      core::StationMemberRecord::kSize);
    core::RecordFile substitutes = core::RecordFile::open(
        election.path(), std::string(stations::substituteFileName(kind)), core::SubstituteRecord::kSize);
    // Both counters run on across the stations, since they number records within a file; raised
    // before each write, they start at record 1.
    std::int64_t record = 0, substitute = 0;
    for (int station = 1; station <= count; ++station) {
        for (int number = 1; number <= membersOf(kind); ++number) {
            // The result is dereferenced untested, so membersOf must not go beyond the numbers
            // roleForMember has a role for.
            const std::string_view role = *stations::roleForMember(kind, number);
            core::StationMemberRecord member;
            setPerson(member, election, count, station, number, ++person, role, feeOf(kind, role));
            member.set(core::StationMemberRecord::NumComponenti, static_cast<std::int16_t>(membersOf(kind)));
            members.write(++record, member);
            // Drawn from the member's own number, before a substitute takes the next one. If
            // person 1,000,004 is replaced, the substitute is 1,000,005 and the next member
            // 1,000,006.
            if (drawn(person, 22) % 10 != 0) continue;
            // The substitute takes part of the member's fee.
            core::SubstituteRecord replacing;
            // Half the role's fee: 75 for a normal station's Presidente, 40 for a special one's
            // Scrutatore. The fees are all even, so the whole-number division loses nothing.
            setPerson(replacing, election, count, station, number, ++person, role, feeOf(kind, role) / 2);
            // The link is the member's record number in 16 bits, which holds up to 32,767: enough
            // for 5,461 normal stations of six members.
            replacing.set(core::SubstituteRecord::RecCompo, static_cast<std::int16_t>(record));
            replacing.set(core::SubstituteRecord::Composto, static_cast<std::int16_t>(membersOf(kind)));
            substitutes.write(++substitute, replacing);
        }
    }
    stored(save.commit(), "the stations");
}

// The fee tariffs of the election's type and the State's share of them.
void writeStationTariffs(const fs::path& root, const std::string& type) {
    using NormalFee = core::StationFeeTariff<StationKind::Normal>;
    using SpecialFee = core::StationFeeTariff<StationKind::Special>;
    using NormalShare = core::StationStateShare<StationKind::Normal>;
    using SpecialShare = core::StationStateShare<StationKind::Special>;
    core::SaveTransaction save;
    NormalFee normal;
    normal.set(NormalFee::tipo, type);
    normal.set(NormalFee::presidente, euros(feeOf(StationKind::Normal, stations::kPresidente)));
    normal.set(NormalFee::segretario, euros(feeOf(StationKind::Normal, stations::kSegretario)));
    normal.set(NormalFee::scrutatore, euros(feeOf(StationKind::Normal, stations::kScrutatore)));
    core::RecordFile::open(root, "Params/Tarseg.dat", NormalFee::kSize).write(1, normal);
    SpecialFee special;
    special.set(SpecialFee::tipo, type);
    // No Segretario is set here, as no member of a special station has that role.
    special.set(SpecialFee::presidente, euros(feeOf(StationKind::Special, stations::kPresidente)));
    special.set(SpecialFee::scrutatore, euros(feeOf(StationKind::Special, stations::kScrutatore)));
    core::RecordFile::open(root, "Params/TarSpec.dat", SpecialFee::kSize).write(1, special);
    NormalShare normalShare;
    normalShare.set(NormalShare::tipo, type);
    // Each share stays below the fee it belongs to: 95 of 150 and 75 of 120 here, 60 of 100 and 50
    // of 80 at special stations.
    normalShare.set(NormalShare::presidenti, euros(95));
    normalShare.set(NormalShare::segretariScrutatori, euros(75));
    core::RecordFile::open(root, "Params/Tarmag.dat", NormalShare::kSize).write(1, normalShare);
    SpecialShare specialShare;
    specialShare.set(SpecialShare::tipo, type);
    specialShare.set(SpecialShare::presidenti, euros(60));
    specialShare.set(SpecialShare::segretariScrutatori, euros(50));
    core::RecordFile::open(root, "Params/Tarmagsp.dat", SpecialShare::kSize).write(1, specialShare);
    stored(save.commit(), "the station tariffs");
}

void writeStatement(const core::ElectionFolder& election) {
    core::StatementRecord record;
    // The State's share of the printed matter (the sixth) is the whole of it (the seventh).
    const long slots[] = {612000, 48350, 21400, 9800, 15000, 1800, 1800, 27500, 4100, 12000, 6300, 2250};
    long total = 0;
    for (std::size_t k = 0; k < std::size(slots); ++k) {
        record.set(core::StatementRecord::slots[k], euros(slots[k]));
        total += slots[k];
    }
    // The total is summed from the slots, so the three figures agree: 762,300 in all, less 500,000
    // advanced, leaves 262,300.
    record.set(core::StatementRecord::totale, euros(total));
    record.set(core::StatementRecord::acconti, euros(500000));
    record.set(core::StatementRecord::differenza, euros(total - 500000));
    core::DivStRecord divSt;
    divSt.set(core::DivStRecord::TotStato, euros(2100));
    divSt.set(core::DivStRecord::TotComune, euros(1100));
    core::TprovRecord tprov;
    tprov.set(core::TprovRecord::TotProv, euros(3400));
    tprov.set(core::TprovRecord::MagMis, euros(900));
    core::SaveTransaction save;
    core::FileNumbers files;
    // A true result means failure; the first one stops the chain and throws before the commit is
    // reached.
    if (statement::writeStatement(files, election, record) || statement::writeDivSt(files, election, divSt) ||
        statement::writeTprov(files, election, tprov))
        throw std::runtime_error("the bench's election: the statement could not be written");
    stored(save.commit(), "the statement");
}

// Three documents of each kind, payment orders and F24 models in turn, for the election and for
// its adjustment, with the adjustment's typed totals.
void writePayments(const core::ElectionFolder& election) {
    core::SaveTransaction save;
    for (const payments::PaymentMode mode : {payments::PaymentMode::Normal, payments::PaymentMode::Adjustment}) {
        core::RecordFile documents = core::RecordFile::open(
            election.path(), std::string(payments::documentsFile(mode)), core::VersumRecord::kSize);
        // Starts again for each mode, because each has its own file; order numbers therefore begin
        // at 100 in both.
        std::int64_t n = 0;
        for (const payments::PaymentKind kind : payments::kPaymentKinds)
            for (int copy = 0; copy < 3; ++copy) {
                payments::EntryState entry;
                entry.kind = kind;
                // Drawn from the record number the document will get, with a salt for each mode,
                // so that the election and its adjustment differ in their amounts.
                entry.amountText = core::AmountFormat::show(core::Currency::fromRaw(
                    static_cast<std::int64_t>(drawn(n + 1, mode == payments::PaymentMode::Normal ? 30 : 31) % 9000000) * 100));
                entry.inailDueDate = kind == payments::PaymentKind::Inail;
                // For a contribution other than Inail, copies 0 and 2 are payment orders and copy
                // 1 an F24. A kind that is no contribution is an F24 in all three, except Inail,
                // whose due date rules the F24 out.
                entry.paymentOrder = payments::isContribution(kind) && copy != 1;
                entry.f24 = !entry.paymentOrder && !entry.inailDueDate;
                entry.originalCopy = copy != 2;
                entry.duplicateCopy = !entry.originalCopy;
                entry.rateCaption = "%0";
                entry.orderNumber = std::to_string(100 + n);
                entry.orderDate = entry.f24Date = entry.inailDate = "16-07-09";
                const auto composed = payments::composeDocument(entry);
                // The entries are fixed by this loop, so a refusal means that they no longer suit
                // composeDocument, not that the disk failed; hence a logic_error.
                if (!std::holds_alternative<payments::ComposedDocument>(composed))
                    throw std::logic_error("a payment document of the bench is refused");
                documents.write(++n, std::get<payments::ComposedDocument>(composed).record);
            }
    }
    // Fixed figures, not sums of the documents above, stored in the same save as they are.
    core::MeirincRecord totals;
    totals.set(core::MeirincRecord::Irpef, euros(1840));
    totals.set(core::MeirincRecord::datainail, "16-07-09");
    totals.set(core::MeirincRecord::inail, euros(210));
    totals.set(core::MeirincRecord::inps, euros(2650));
    totals.set(core::MeirincRecord::datainps, "16-07-09");
    core::RecordFile::open(election.path(), "Meirinc.tvd", core::MeirincRecord::kSize).write(1, totals);
    stored(save.commit(), "the payments");
}

}  // namespace

void writeSideFiles(const fs::path& root, const core::ElectionFolder& election, int stations, bool statement) {
    writeStationTariffs(root, election.type());
    // Passed by reference to both calls, so the special stations go on from the number where the
    // normal ones stopped and no person sits twice.
    std::int64_t person = kFirstMember;
    writeStations(election, StationKind::Normal, stations, person);
    // Whole-number division with a floor of one: 100 stations give 5 special ones, 19 give 1
    // instead of 0.
    writeStations(election, StationKind::Special, std::max(1, stations / 20), person);
    if (statement) writeStatement(election);
    writePayments(election);
}

}  // namespace bench
