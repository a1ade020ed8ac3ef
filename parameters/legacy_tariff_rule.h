#pragma once
// Which row of the tariff grid reprices an employee's overtime in the adjustment. Employees of
// some categories were paid at the tariff of a category that was later renamed or merged; their
// paid weekday tariff betrays it, and they are repriced with the row of that older category.
#include "core/currency.h"
#include "core/records/employee_tariff_table.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace parameters {

// The two adjustment files: all periods ("Congs.tvd") and period 1 of the combined elections
// ("Congs1.tvd").
enum class AdjustmentFile { AllPeriods, PeriodOne };

struct LegacyTariffTriple {
    std::string_view categoria;         // the employee's category, blanks around it not counting
    std::array<core::Currency, 2> paid; // the paid weekday tariffs that betray the older category
    std::size_t row;                    // index of the grid row used instead
    bool periodOneToo;                  // false: the period-1 adjustment keeps the own category
};

inline constexpr std::array<LegacyTariffTriple, 9> kLegacyTariffRule{{
    {"D5", {core::Currency::fromRaw(163700), core::Currency::fromRaw(172000)}, 0, true},   // B8
    {"D4", {core::Currency::fromRaw(156200), core::Currency::fromRaw(164500)}, 1, true},   // C6
    {"D3", {core::Currency::fromRaw(149200), core::Currency::fromRaw(157500)}, 2, false},  // D7
    {"B6", {core::Currency::fromRaw(116800), core::Currency::fromRaw(123300)}, 10, true},  // "    G    B6"
    {"B5", {core::Currency::fromRaw(114600), core::Currency::fromRaw(121100)}, 11, true},  // "    G    B5"
    {"B4", {core::Currency::fromRaw(112500), core::Currency::fromRaw(119000)}, 12, true},  // "    G    B4"
    {"B3", {core::Currency::fromRaw(110700), core::Currency::fromRaw(117200)}, 13, true},  // "    G    B3"
    {"D6", {core::Currency::fromRaw(174100), core::Currency::fromRaw(183600)}, 22, true},  // A6
    {"B7", {core::Currency::fromRaw(120200), core::Currency::fromRaw(127600)}, 27, true},  // "    G    B7"
}};

// The grid row for an employee of category `categoria` paid at `paidDay` per weekday hour: a
// triple of the rule first, then the first row whose caption, blanks around it not counting,
// is the category exactly. Nothing when no row has it.
std::optional<std::size_t> adjustmentTariffRow(const core::EmployeeTariffTable& grid, std::string_view categoria,
                                               core::Currency paidDay, AdjustmentFile file);

// The same choice for a whole run: the grid's captions are read once, not again for every
// employee.
class AdjustmentTariffRows {
public:
    explicit AdjustmentTariffRows(const core::EmployeeTariffTable& grid);
    std::optional<std::size_t> find(std::string_view categoria, core::Currency paidDay, AdjustmentFile file) const;

private:
    struct CaptionHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view caption) const { return std::hash<std::string_view>{}(caption); }
    };
    // Each caption, blanks around it taken off, with the first row that has it.
    std::unordered_map<std::string, std::size_t, CaptionHash, std::equal_to<>> firstRowOf_;
};

}  // namespace parameters
