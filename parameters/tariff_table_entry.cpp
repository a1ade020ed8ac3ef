/*
 * Turns the page's texts into a tariff table and a table back into texts. Reading walks the boxes
 * in page order and stops at the first that is not an amount, so the caller gets a complete table
 * or the place of that box, which badTariffMessage then puts into words.
 */
#include "parameters/tariff_table_entry.h"

#include "core/blanks.h"
#include "core/malformed_amount.h"
#include "core/number_writers.h"

namespace parameters {

namespace {

// The rows as the page lays them out, top to bottom: the shown ones, then the hidden legacy ones.
constexpr std::array<std::size_t, core::kTariffRows> pageOrder() {
    // The 27 shown and 5 legacy rows fill the 32 places. It is evaluated at compile time, where
    // writing past the end would not compile.
    std::array<std::size_t, core::kTariffRows> order{};
    std::size_t at = 0;
    for (std::size_t row : core::kShownTariffRowOrder) order[at++] = row;
    for (std::size_t row = 0; row < core::kTariffRows; ++row)
        if (core::kTariffRowSpecs[row].legacy) order[at++] = row;
    return order;
}
constexpr std::array<std::size_t, core::kTariffRows> kPageOrder = pageOrder();

}  // namespace

TariffTableEntry tableFromPage(const TariffCaptions& captions, const TariffBoxTexts& boxes, std::string_view marker) {
    core::EmployeeTariffTable table;
    const std::string_view trimmedMarker = core::trimBlanks(marker);
    // The order decides only which bad box is reported: D6, index 23, comes before B3, index 15.
    // Values still go to the row's own fields.
    for (const std::size_t i : kPageOrder) {
        const core::TariffRow& row = core::EmployeeTariffTable::rows[i];
        table.set(row.caption, captions[i]);
        table.set(row.marker, trimmedMarker);
        for (std::size_t k = 0; k < kHourKinds.size(); ++k) {
            const std::string& text = boxes[i][k];
            std::optional<core::Currency> amount = core::AmountFormat::readBack(text);
            // Only a legacy box without any text becomes zero; one that holds "x" stops the entry
            // like a shown box.
            if (!amount && core::kTariffRowSpecs[i].legacy && text.empty()) amount = core::Currency{};
            if (!amount) return {std::nullopt, BadTariffBox{i, kHourKinds[k]}};
            table.set(row.tariff(kHourKinds[k]), *amount);
        }
    }
    return {table, std::nullopt};
}

TariffBoxTexts pageFromTable(const core::EmployeeTariffTable& table) {
    TariffBoxTexts texts;
    for (std::size_t i = 0; i < core::kTariffRows; ++i)
        for (std::size_t k = 0; k < kHourKinds.size(); ++k)
            texts[i][k] = core::AmountFormat::show(table.get(core::EmployeeTariffTable::rows[i].tariff(kHourKinds[k])));
    return texts;
}

std::string badTariffMessage(const BadTariffBox& bad, std::string_view caption) {
    // Trimming matters for legacy captions: "    G    B6" is named as "G    B6".
    return core::malformedAmountText("compenso orario " + std::string(hourKindDescription(bad.kind)) +
                                     " della categoria " + std::string(core::trimBlanks(caption)));
}

}  // namespace parameters
