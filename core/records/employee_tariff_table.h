#pragma once
// The hourly overtime tariffs of the 32 staff categories: the only record of "PmDip.dat" (the
// set in use), "NewPmDip.dat" and "OldPmDip.dat". Rows are packed end to end in a fixed order,
// with caption and marker widths that differ by row, so readers address rows by position.
#include "core/record_bytes.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Which tariff set a table holds; every row carries the same marker, row 1's stands for all.
enum class TariffSetMarker {
    None,  // blank
    New,   // "/"
    Old,   // "\"
};
std::string_view tariffSetMarkerText(TariffSetMarker marker);
// The stored marker without its blanks; anything but "/" or "\" is None.
TariffSetMarker tariffSetMarkerFrom(std::string_view stored);

// The three kinds of overtime hour a tariff is paid for: weekday daytime, night or holiday,
// night and holiday.
enum class HourKind { Day, Fn, Nf };
inline constexpr std::array<HourKind, 3> kHourKinds{HourKind::Day, HourKind::Fn, HourKind::Nf};

// Where one category's fields sit in the table.
struct TariffRow {
    TextField caption;   // the category as the page shows it, leading blanks kept
    TextField marker;    // TariffSetMarker text
    CurrencyField day;   // weekday daytime
    CurrencyField fn;    // night or holiday
    CurrencyField nf;    // night and holiday

    constexpr CurrencyField tariff(HourKind kind) const {
        return kind == HourKind::Day ? day : kind == HourKind::Fn ? fn : nf;
    }
};

// The fixed caption of each row, its field widths, and whether it is one of the five legacy
// categories that the page hides and the pickers and printouts leave out.
struct TariffRowSpec {
    std::string_view caption;
    std::size_t captionWidth;
    std::size_t markerWidth;
    bool legacy;
};

inline constexpr std::size_t kTariffRows = 32;
inline constexpr std::array<TariffRowSpec, kTariffRows> kTariffRowSpecs{{
    {"B8", 15, 15, false}, {"C6", 15, 15, false}, {"D7", 15, 15, false},
    {"D3", 10, 10, false}, {"D2", 10, 10, false}, {"D1", 10, 10, false},
    {"C4", 10, 10, false}, {"C3", 10, 10, false}, {"C2", 10, 10, false}, {"C1", 10, 10, false},
    {"    G    B6", 15, 15, true}, {"    G    B5", 15, 15, true},
    {"    G    B4", 15, 15, true}, {"    G    B3", 15, 15, true},
    {"B4", 10, 10, false}, {"B3", 10, 10, false}, {"B2", 10, 10, false}, {"B1", 10, 10, false},
    {"A4", 10, 10, false}, {"A3", 10, 10, false}, {"A2", 10, 10, false}, {"A1", 10, 10, false},
    {"A6", 15, 10, false},
    {"D6", 10, 10, false}, {"D5", 10, 10, false}, {"D4", 10, 10, false}, {"C5", 10, 10, false},
    {"    G    B7", 15, 10, true},
    {"B7", 10, 10, false}, {"B6", 10, 10, false}, {"B5", 10, 10, false}, {"A5", 10, 10, false},
}};

constexpr std::array<TariffRow, kTariffRows> tariffRowsFrom(const std::array<TariffRowSpec, kTariffRows>& specs) {
    std::array<TariffRow, kTariffRows> rows{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kTariffRows; ++i) {
        const auto& s = specs[i];
        const std::size_t tariffsAt = at + s.captionWidth + s.markerWidth;
        rows[i] = {{at, s.captionWidth}, {at + s.captionWidth, s.markerWidth},
                   {tariffsAt}, {tariffsAt + 8}, {tariffsAt + 16}};
        at = tariffsAt + 24;
    }
    return rows;
}

// Every field of the table named by its row's category, for telling which rows a table cut short
// lacks. The legacy rows go unnamed: no page shows them, so the person could not find them.
constexpr std::array<FieldName, 5 * kTariffRows> tariffFieldNames(const std::array<TariffRow, kTariffRows>& rows) {
    std::array<FieldName, 5 * kTariffRows> names{};
    for (std::size_t i = 0; i < kTariffRows; ++i) {
        const std::string_view category = kTariffRowSpecs[i].legacy ? std::string_view{} : kTariffRowSpecs[i].caption;
        const TariffRow& r = rows[i];
        names[5 * i] = named(category, r.caption);
        names[5 * i + 1] = named(category, r.marker);
        names[5 * i + 2] = named(category, r.day);
        names[5 * i + 3] = named(category, r.fn);
        names[5 * i + 4] = named(category, r.nf);
    }
    return names;
}

// The 27 categories people see, in the order the tariff page, its printout and the pickers show
// them (D7 down to A1): indexes into the table's rows. The legacy rows are not among them.
inline constexpr std::size_t kShownTariffRows = 27;
inline constexpr std::array<std::size_t, kShownTariffRows> kShownTariffRowOrder{
    2, 23, 24, 25, 3, 4, 5, 1, 26, 6, 7, 8, 9, 0, 28, 29, 30, 14, 15, 16, 17, 22, 31, 18, 19, 20, 21};

struct EmployeeTariffTable : FixedRecord<1488> {
    // Index 0 is row 1.
    static constexpr std::array<TariffRow, kTariffRows> rows = tariffRowsFrom(kTariffRowSpecs);
    static constexpr std::array<FieldName, 5 * kTariffRows> fieldNames = tariffFieldNames(rows);

    // The marker of row 1, which stands for the table's.
    TariffSetMarker marker() const { return tariffSetMarkerFrom(get(rows[0].marker)); }
    // The same marker text in every row.
    void setMarker(std::string_view text);
    void setMarker(TariffSetMarker marker) { setMarker(tariffSetMarkerText(marker)); }
};
static_assert(endOf(EmployeeTariffTable::rows.back().nf) == EmployeeTariffTable::kSize);
static_assert(fieldsCoverRecord(EmployeeTariffTable::fieldNames, EmployeeTariffTable::kSize));

}  // namespace core
