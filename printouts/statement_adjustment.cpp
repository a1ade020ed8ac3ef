/*
 * Adds up the overtime adjustment from two record files and turns the sums into report fields.
 * readAdjustmentSums fills an AdjustmentSums; Conguaglio divides it by election type, and
 * adjustedStatementRow either passes that division on or folds the whole adjustment into the
 * overtime line. The row and adjustedStatementReport must be asked with the same type, since the
 * two reports go with different fields.
 */
#include "printouts/statement_adjustment.h"

#include "core/number_writers.h"
#include "core/records/adjustment_record.h"
#include "printouts/printout_files.h"

#include <vector>

namespace printouts {

using core::AdjustmentRecord;
using core::AmountFormat;
using core::Currency;

Currency adjustmentCost(Currency diffDovuto, Currency cpStato, Currency irap) { return cpStato + irap + diffDovuto; }

bool readAdjustmentSums(const core::ElectionFolder& election, AdjustmentSums& sums, std::string& failure) {
    sums = {};
    const auto cost = [](const AdjustmentRecord& r) {
        return adjustmentCost(r.get(AdjustmentRecord::DiffDovuto), r.get(AdjustmentRecord::CpStato),
                              r.get(AdjustmentRecord::Irap));
    };
    // The period-1 costs are read first and kept by position: the two files are matched by record
    // order alone, so the second pass needs them at hand.
    std::vector<Currency> firstPeriod;
    if (!forEachStoredRecord<AdjustmentRecord>(election.path(), "Congs1.tvd", failure,
                                               [&](const AdjustmentRecord& r) { firstPeriod.push_back(cost(r)); }))
        return false;
    std::size_t employee = 0;
    return forEachStoredRecord<AdjustmentRecord>(election.path(), "Congs.tvd", failure, [&](const AdjustmentRecord& r) {
        sums.all += cost(r);
        if (employee < firstPeriod.size()) sums.firstPeriod += firstPeriod[employee];
        ++employee;
    });
}

printout::ReportRow Conguaglio(std::string_view type, const AdjustmentSums& sums) {
    const Currency rest = sums.all - sums.firstPeriod;
    if (type == "Politiche_Comunali") {
        // Kept unrounded: the table holds it to four decimals.
        const double state = rest.toDouble() * 2 / 3;
        return {{"Conguaglio", rest},
                {"Conguaglio1", state},
                {"Conguaglio2", rest.toDouble() - state},
                {"ConguaglioStato", sums.firstPeriod}};
    }
    if (type == "Europee_Comunali") {
        const std::string half = AmountFormat::show(rest.toDouble() / 2);
        // The second half is what remains after the first as shown, so the printed halves add up:
        // 100.03 shows 50,02 and leaves 50,01.
        const Currency halfAmount = AmountFormat::readBack(half).value_or(Currency{});
        return {{"Conguaglio", rest},
                {"Conguaglio1", half},
                {"Conguaglio2", AmountFormat::show(rest - halfAmount)},
                {"ConguaglioStato", sums.firstPeriod}};
    }
    return {{"Conguaglio", sums.all}};
}

printout::ReportRow adjustedStatementRow(std::string_view type, const AdjustmentSums& sums, Currency inail) {
    // The INAIL has no place in this row; it enters only the overtime line of the other types.
    if (type == "Politiche_Comunali") return Conguaglio(type, sums);
    return {{"straordinario", sums.all + inail}};
}

std::string_view adjustedStatementReport(std::string_view type) {
    return type == "Politiche_Comunali" ? "Rendrippcong.rpt" : "Rendcong.rpt";
}

}  // namespace printouts
