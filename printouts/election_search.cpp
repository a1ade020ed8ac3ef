/*
 * Opens an election's files one after another and notes which hold records, then derives further
 * offers from the date and type by plain text rules. The probes share one SearchFindings, which
 * gathers both the offers and the reasons for failures. Some failures end the search and leave
 * completed false, others only add a reason, so the order of the probes and their early returns
 * decide what a caller gets.
 */
#include "printouts/election_search.h"

#include "core/blanks.h"
#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/records/adjustment_record.h"
#include "core/records/ballot_member_record.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/special_ballot_member_record.h"
#include "core/records/statement_record.h"
#include "core/records/station_member_record.h"
#include "core/records/versum_record.h"

#include <cctype>
#include <string>

namespace printouts {
namespace {

// A probe: the file opened (created empty when missing in an existing folder). Nothing when it
// cannot be opened; the failure is then kept with the findings.
std::optional<core::RecordFile> probe(const core::ElectionFolder& election, const std::string& name,
                                      std::size_t recordLength, SearchFindings& found) {
    core::RecordFile file = core::RecordFile::open(election.path(), name, recordLength);
    if (file.isOpen()) return file;
    found.unreadable.push_back(core::describeFailure(file));
    return std::nullopt;
}

// The number of stations stored in record 1 of a member file that holds records.
std::optional<int> storedStations(core::RecordFile& file, SearchFindings& found) {
    core::StationMemberRecord first;
    // Only a failed read is reported here; any other result goes on to take the number from the
    // record.
    if (file.read(1, first) == core::ReadResult::Failed) {
        found.unreadable.push_back(core::describeFailure(file));
        return std::nullopt;
    }
    return first.get(core::StationMemberRecord::Seggio);
}

}  // namespace

SearchFindings searchElection(const core::ElectionFolder& election) {
    SearchFindings found;
    if (!election.exists()) return found;
    // The ballot round's member files are only opened: no form writes them, but they exist afterwards.
    probe(election, "SpecSufr.tvd", core::SpecialBallotMemberRecord::kSize, found);
    // The opened files are dropped at once; a failure is noted but does not end the search.
    probe(election, "SegSuf.tvd", core::BallotMemberRecord::kSize, found);

    auto employees = probe(election, election.date() + ".tvd", core::EmployeeOvertimeRecord::kSize, found);
    // From here a failure on the employee, station or statement file returns early, with completed
    // still false and the earlier findings kept.
    if (!employees) return found;
    if (employees->holdsData()) {
        found.employees = true;
        if (auto adjustment = probe(election, "Congs.tvd", core::AdjustmentRecord::kSize, found))
            found.adjustment = adjustment->holdsData();
    }

    auto normal = probe(election, "Seggi.tvd", core::StationMemberRecord::kSize, found);
    if (!normal) return found;
    if (normal->holdsData()) {
        found.normalStations = storedStations(*normal, found);
        // A station file that holds records but whose first one cannot be read ends the search
        // too.
        if (!found.normalStations) return found;
    }

    auto statement = probe(election, "Rendi.tvd", core::StatementRecord::kSize, found);
    if (!statement) return found;
    found.statement = statement->holdsData();

    if (auto payments = probe(election, "Versum.tvd", core::VersumRecord::kSize, found)) found.payments = payments->holdsData();
    // Unlike the normal stations, a failure on this file leaves the search completed, only without
    // a special count.
    if (auto special = probe(election, "Speciale.tvd", core::StationMemberRecord::kSize, found); special && special->holdsData())
        found.specialStations = storedStations(*special, found);
    found.completed = true;
    return found;
}

int electionYear(std::string_view date) {
    // Positions 6 and 7 count from 0: "09-06-13" gives "13", and "09-06- 9" gives "9". A shorter
    // date simply yields fewer characters.
    std::string digits;
    for (std::size_t i = 6; i < date.size() && i < 8; ++i)
        if (date[i] != ' ') digits += date[i];
    int year = 0;
    for (char c : digits) {
        // Reading stops at the first character that is no digit: "1x" gives 1 and "x1" gives 0.
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        year = year * 10 + (c - '0');
    }
    return year;
}

PeriodBoxesShown periodBoxesShown(std::string_view type, int year) {
    // A date without a readable year counts as 0 and so falls under the rules for the earlier
    // years.
    if (year >= 14) return {};
    PeriodBoxesShown shown;
    shown.fifth = type == "Europee_Comunali" || type == "Politiche_Regionali";
    // The underscore stands for the combined types, so "Referendum_Comunali" gets the fourth
    // period without being listed.
    shown.fourth = type.find('_') != std::string_view::npos || type == "Provinciali" || type == "Regionali" ||
                   type == "Europee" || type == "Referendum";
    return shown;
}

bool offersAdjustedStatement(std::string_view date) {
    std::string packed;
    for (char c : date)
        if (c != ' ') packed += c;
    if (packed.empty()) return true;
    const char last = packed.back();
    // A last character that is no digit still offers the statement; among digits only 9 withholds
    // it.
    return !std::isdigit(static_cast<unsigned char>(last)) || last < '9';
}

}  // namespace printouts
