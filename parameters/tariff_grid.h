#pragma once
// The employees' tariff page: which caption label, which three boxes and which row check box
// feed each row of the tariff table. The box names follow an old layout of the page, not the
// category they show, so every place that goes from a row to its controls uses this table.
#include "core/records/employee_tariff_table.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace parameters {

using core::HourKind;
using core::kHourKinds;

// "Day", "Fn" or "Nf", the ending of the box names.
std::string_view hourKindSuffix(HourKind kind);
// How the page's column heads name the kind, for messages to the person.
std::string_view hourKindDescription(HourKind kind);

struct TariffGridRow {
    std::string_view captionLabel;  // the label that carries the category's caption
    std::string_view boxPrefix;     // box names are the prefix followed by Day, Fn or Nf
    std::string_view checkBox;      // the row's check box, which opens the row for editing
    std::string_view checkCaption;  // what that check box shows beside the row
};

// Index 0 is row 1 of the table. Legacy rows have check boxes too, hidden and doing nothing.
inline constexpr std::array<TariffGridRow, core::kTariffRows> kTariffGridRows{{
    {"Label2", "txtD5", "Check1", "B8"},       {"Label8", "txtD4", "Check2", "C6"},
    {"Label10", "txtD3a", "Check3", "D7"},     {"Label11", "txtD3b", "Check4", "D3"},
    {"Label9", "txtD2", "Check5", "D2"},       {"Label4", "txtD1", "Check6", "D1"},
    {"Label13", "txtC4", "Check7", "C4"},      {"Label15", "txtC3", "Check8", "C3"},
    {"Label12", "txtC2", "Check9", "C2"},      {"Label14", "txtC1", "Check10", "C1  "},
    {"Label17", "txtB6", "Check11", ""},       {"Label16", "txtB5", "Check12", ""},
    {"Label19", "txtB4a", "Check13", ""},      {"Label18", "txtB3a", "Check14", ""},
    {"Label21", "txtB4b", "Check27", "B4"},    {"Label20", "txtB3b", "Check28", "B3"},
    {"Label23", "txtB2", "Check29", "B2"},     {"Label22", "txtB1", "Check30", "B1"},
    {"Label25", "txtA4", "Check31", "A4"},     {"Label24", "txtA3", "Check32", "A3"},
    {"Label27", "txtA2", "Check33", "A2"},     {"Label29", "txtA1", "Check34", "A1"},
    {"Label1", "txtD6a", "Check35", "A6"},     {"Label37", "txtD6b", "Check39", "D6"},
    {"Label35", "txtD5b", "Check38", "D5"},    {"Label7", "txtD4b", "Check37", "D4"},
    {"Label74", "txtC5", "Check40", "C5"},     {"Label76", "txtB7a", "Check41", ""},
    {"Label44", "txtB7b", "Check44", "B7"},    {"Label80", "txtB6b", "Check43", "B6"},
    {"Label78", "txtB5b", "Check42", "B5"},    {"Label5", "txtA5", "Check36", "A5"},
}};

// "txtD5Day" for row index 0 and Day.
std::string tariffBoxName(std::size_t row, HourKind kind);

// The texts of the 96 boxes: [row][kind].
using TariffBoxTexts = std::array<std::array<std::string, 3>, core::kTariffRows>;

}  // namespace parameters
