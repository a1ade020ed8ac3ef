#include "overtime/employee_deletion.h"

#include "core/blanks.h"
#include "core/hour_pool_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/records/adjustment_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"
#include "core/rewrite_and_swap.h"
#include "core/utf8.h"
#include "overtime/authorisation_files.h"
#include "overtime/period_files.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace overtime {
namespace {

constexpr std::size_t kEntryNumberWidth = 5;
// The characters the deletion list shows across in its fixed-pitch font (360 pixels at 7.2 a
// character, less its border and a scroll bar).
constexpr std::size_t kListCharacters = 47;
constexpr std::string_view kNotDeleted = "Il dipendente non \u00e8 stato cancellato.";
// After a deletion to exactly five employees every record is stored with these monthly hours.
constexpr int kFiveEmployees = 5;
constexpr std::int16_t kMonteOreOfFive = 70;

std::int16_t wholeOr(double value, std::int16_t fallback) {
    return core::toWholeNumber16(value).value_or(fallback);
}

// The fields the deletion stores in an employee or period record kept.
// An adjustment record kept: it follows its employee's number.
void storeKept(core::AdjustmentRecord& record, std::int64_t number, std::int64_t removed) {
    const std::int16_t ndip = record.get(core::AdjustmentRecord::NDip);
    if (number > removed) record.set(core::AdjustmentRecord::NDip, static_cast<std::int16_t>(ndip - 1));
}

// The pools stored in every record kept: a figure that is no whole number leaves the field as read.
struct KeptPools {
    std::int16_t monteOre = 0;
    std::optional<std::int16_t> moGlob;
    std::optional<std::int16_t> globo;
};

template <class Record>
void storeKept(Record& record, std::int64_t number, std::int64_t removed, const KeptPools& pools) {
    const std::int16_t ndip = record.get(Record::NDip);
    if (number > removed) record.set(Record::NDip, static_cast<std::int16_t>(ndip - 1));
    record.set(Record::Dipendenti, static_cast<std::int16_t>(record.get(Record::Dipendenti) - 1));
    record.set(Record::MonteOre, pools.monteOre);
    record.set(Record::MoGlob, pools.moGlob.value_or(record.get(Record::MoGlob)));
    record.set(Record::globo, pools.globo.value_or(record.get(Record::globo)));
}

}  // namespace

std::string deletionListEntry(const core::EmployeeOvertimeRecord& record) {
    std::string name(core::trimBlanks(record.get(core::EmployeeOvertimeRecord::Nome)));
    const std::string number = std::to_string(record.get(core::EmployeeOvertimeRecord::NDip));
    // The number must stay inside what the list shows: a long name takes fewer of the 33 blanks
    // after it, down to those that keep the number alone in the last five characters (where it is
    // read back), and one longer still is cut.
    const std::size_t room = kListCharacters - number.size();
    const std::size_t leastBlanks = number.size() < kEntryNumberWidth ? kEntryNumberWidth - number.size() : 1;
    if (core::utf8::length(name) + leastBlanks > room) name = core::utf8::firstCharacters(name, room - leastBlanks);
    const std::size_t blanks = std::min<std::size_t>(33, room - core::utf8::length(name));
    return name + std::string(blanks, ' ') + number;
}

std::int64_t employeeNumberOfEntry(std::string_view entry) {
    const std::string_view last = entry.size() > kEntryNumberWidth ? entry.substr(entry.size() - kEntryNumberWidth) : entry;
    return static_cast<std::int64_t>(core::leadingNumber(core::trimBlanks(last)));
}

DeletionLimits deletionLimits(int period, std::string_view start, std::string_view end, int electionYear,
                              double count) {
    const core::PoolOptions options = core::HourPoolRules::options(core::PoolForm::Deletion, period, electionYear);
    const core::PeriodFigures figures =
        core::HourPoolRules::periodFigures(start, end, options.maximumMonthlyHours, count, options);
    if (figures.excluded) return {true, "0", "0"};
    return {false, core::formatNumber(static_cast<double>(figures.averageLimit), core::NumberPattern::WholeOrBlank),
            core::formatNumber(figures.pool, core::NumberPattern::WholeOrBlank)};
}

std::optional<core::Message> deleteEmployee(const core::ElectionFolder& election, const DeletionRequest& request) {
    using core::EmployeeOvertimeRecord;
    using core::ExtraPeriodRecord;
    using core::OvertimeControlRecord;

    std::vector<core::SwapTarget> targets{
        {election.path(), employeeFileName(election.date()), "Reverse.tvd", EmployeeOvertimeRecord::kSize},
        {election.path(), kControlFile, "RevMeirin.tvd", OvertimeControlRecord::kSize},
    };
    // Every period and adjustment file that holds records goes along, shown on the form or not, so
    // that its record n stays employee n.
    std::vector<std::size_t> periodTargets;
    std::vector<std::size_t> adjustmentTargets;
    // The temporary names of the files that hold no records: nothing may be left under them either.
    std::vector<std::string> temporariesNotRewritten;
    // A folder or an unreadable file standing under such a name is not an empty file.
    struct Along {
        const char* name;
        const char* temporary;
        bool adjustment;
    };
    for (const auto& [name, temporary, adjustment] :
         {Along{kQuartumFile, "RQuartum.tvd", false}, Along{kPentiumFile, "RPentium.tvd", false},
          Along{core::kAllPeriodsAdjustmentFile, "RevCongs.tvd", true},
          Along{core::kFirstPeriodAdjustmentFile, "RevCongs1.tvd", true}}) {
        const std::size_t recordLength = adjustment ? core::AdjustmentRecord::kSize : core::ExtraPeriodRecord::kSize;
        std::string failure;
        const std::optional<std::uint64_t> length = electionFileLength(election, name, failure);
        if (!length) {
            core::Message message = core::cannotReadMessage(failure, "Errore");
            message.text += "\r" + std::string(kNotDeleted);
            return message;
        }
        if (core::recordCount(*length, recordLength) == 0) {
            temporariesNotRewritten.push_back(temporary);
            continue;
        }
        (adjustment ? adjustmentTargets : periodTargets).push_back(targets.size());
        targets.push_back({election.path(), name, temporary, recordLength});
    }
    core::RewriteAndSwap rewrite(std::move(targets));
    if (rewrite.error()) return cannotSaveMessage(rewrite, kNotDeleted);

    const double countAfter = core::leadingNumber(request.countAfter);
    double globo = 0;
    for (const std::string& pool : request.poolAfter) globo += core::leadingNumber(pool);

    // The pools of a record follow from its monthly hours alone: reckoned again only where those differ.
    KeptPools pools;
    pools.globo = core::toWholeNumber16(globo);
    bool reckoned = false;
    const std::int64_t employees = static_cast<std::int64_t>(rewrite.recordCount(0));
    for (std::int64_t r = 1; r <= employees; ++r) {
        if (r == request.removed) continue;
        auto employee = recordOf<EmployeeOvertimeRecord>(rewrite.recordBytes(0, static_cast<std::size_t>(r)));
        const std::int16_t monteOre =
            countAfter == kFiveEmployees ? kMonteOreOfFive : employee.get(EmployeeOvertimeRecord::MonteOre);
        if (!reckoned || monteOre != pools.monteOre) {
            pools.monteOre = monteOre;
            pools.moGlob = core::toWholeNumber16(countAfter * monteOre);
            reckoned = true;
        }
        for (std::size_t target : periodTargets) {
            const std::int64_t held = static_cast<std::int64_t>(rewrite.recordCount(target));
            if (r > held) continue;  // a shorter period file keeps only the records it has
            auto period = recordOf<ExtraPeriodRecord>(rewrite.recordBytes(target, static_cast<std::size_t>(r)));
            storeKept(period, r, request.removed, pools);
            rewrite.write(target, period.span());
        }
        for (std::size_t target : adjustmentTargets) {
            if (r > static_cast<std::int64_t>(rewrite.recordCount(target))) continue;
            auto adjustment = recordOf<core::AdjustmentRecord>(rewrite.recordBytes(target, static_cast<std::size_t>(r)));
            storeKept(adjustment, r, request.removed);
            rewrite.write(target, adjustment.span());
        }
        storeKept(employee, r, request.removed, pools);
        rewrite.write(0, employee.span());
    }
    // Records a period or adjustment file holds past the whole employees (those of an employee
    // record cut short) move down with the rest: nothing but the deleted employee leaves them.
    for (const std::vector<std::size_t>* along : {&periodTargets, &adjustmentTargets})
        for (std::size_t target : *along)
            for (std::size_t r = static_cast<std::size_t>(employees) + 1; r <= rewrite.recordCount(target); ++r)
                rewrite.write(target, rewrite.record(target, r));

    // The control record as it stands now, so that amounts, dates and phases another form saved
    // since the search are kept (of one cut short, those it holds whole); a box that does not
    // convert leaves its field as read.
    auto control = recordOf<OvertimeControlRecord>(rewrite.heldRecord(1, OvertimeControlRecord::fieldNames));
    for (std::size_t k = 0; k < 5; ++k) {
        control.set(OvertimeControlRecord::medio[k],
                    wholeOr(core::leadingNumber(request.averageAfter[k]), control.get(OvertimeControlRecord::medio[k])));
        control.set(OvertimeControlRecord::mensile[k],
                    wholeOr(core::leadingNumber(request.poolAfter[k]), control.get(OvertimeControlRecord::mensile[k])));
    }
    rewrite.write(1, control.span());

    if (rewrite.swap()) return cannotSaveMessage(rewrite, kNotDeleted);
    core::removeTemporaryFiles(election.path(), temporariesNotRewritten);
    return std::nullopt;
}

}  // namespace overtime
