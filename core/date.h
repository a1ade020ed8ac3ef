#pragma once
// Dates as the program keeps them: 8-character "dd-mm-yy" texts, read in the Italian
// day-month-year order, and the "//" mark of a period left out of the count.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct Date {
    int year = 0;   // full year, e.g. 2009
    int month = 0;  // 1..12
    int day = 0;    // 1..31

    constexpr auto operator<=>(const Date&) const = default;
};

// Reads a date typed in the Italian order: day, month and year with "/", "-" or one blank between
// them, one- or two-digit day and month, a year of one or two digits (00-29 are 2000-2029, 30-99
// are 1930-1999) or of four digits; outer blanks are ignored. Anything else, an impossible day
// (31-04-09, 29-02-09) or a bare number without separators, has no value.
std::optional<Date> readDate(std::string_view text);

// Reads exactly the stored form "dd-mm-yy" (two digits each, "-" between, no blanks). This is the
// strict check for a date that is going to name a folder.
std::optional<Date> readDdMmYy(std::string_view text);

std::string toDdMmYy(const Date& date);    // "05-03-09"
std::string toDdMmYyyy(const Date& date);  // "05/03/2009"

// Days from `from` to `to` (negative when `to` comes first).
int daysBetween(const Date& from, const Date& to);

// The rewrite a date box applies when it is left: a text that reads as a date becomes its
// "dd-mm-yy" form; any other text ("//", letters, the empty text) stays as it is.
std::string formatDateText(std::string_view text);

// The mark of an excluded period: typed into a box it reads "//"; read back from an 8-character
// record field it reads "//" followed by six blanks.
inline constexpr std::string_view kExcludedMark = "//";
inline constexpr std::string_view kExcludedMarkStored = "//      ";

// True for either form of the mark, exactly as written (no trimming).
bool isExcludedMark(std::string_view text);

// A period is excluded when both its boxes hold the mark in the same form: both "//" or both
// "//      ". One box of each form is not an excluded period (its day count then fails).
bool isExcludedPeriod(std::string_view start, std::string_view end);

}  // namespace core
