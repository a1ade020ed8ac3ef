/*
 * Turns typed or stored date texts into checked calendar dates and back, and counts the days
 * between two dates. Reading goes from digit runs and separators to a full year and then to the
 * calendar check, so a date that comes out of a reader exists. The strict reader tests the shape
 * first and leaves the rest to the lenient one. The functions keep no state, and a text that
 * cannot be read gives an empty optional.
 */
#include "core/date.h"

#include "core/blanks.h"

#include <array>
#include <cstdio>

namespace core {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSeparator(char c) { return c == '/' || c == '-' || c == ' '; }

// Takes a run of digits from the front of `text`; returns its value and length.
struct DigitRun { int value = 0; std::size_t length = 0; };
// Stopping at five digits keeps the value far from int overflow and still shows that a run is
// longer than a four-digit year.
DigitRun takeDigits(std::string_view text) {
    DigitRun run;
    while (run.length < text.size() && isDigit(text[run.length]) && run.length < 5) {
        run.value = run.value * 10 + (text[run.length] - '0');
        ++run.length;
    }
    return run;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Two-digit years follow the usual window: 00-29 this century, 30-99 the last one.
int windowedYear(int twoDigitYear) { return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

// The month is checked before daysInMonth uses it as a table index. A four-digit year such as 0050
// is not windowed, so it arrives as 50 and is refused.
std::optional<Date> validDate(int year, int month, int day) {
    if (year < 100 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    return Date{year, month, day};
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long dayNumber(const Date& d) {
    // January and February count with the year before, which puts the leap day last. For 1 March
    // 1970 the month index and day of year are 0, and 584388 + 135139 - 719468 gives 59, the days
    // of January and February.
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (d.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long>(era) * 146097 + doe - 719468;
}

std::string twoDigits(int value) {
    char buffer[4];
    // The double remainder keeps the number within 0 to 99 even for a negative value, so two
    // digits and the terminator fit the buffer.
    std::snprintf(buffer, sizeof buffer, "%02d", ((value % 100) + 100) % 100);
    return buffer;
}

}  // namespace

std::optional<Date> readDate(std::string_view text) {
    std::string_view rest = trimBlanks(text);
    std::array<DigitRun, 3> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (rest.empty() || !isSeparator(rest.front())) return std::nullopt;
            rest.remove_prefix(1);
        }
        parts[i] = takeDigits(rest);
        if (parts[i].length == 0) return std::nullopt;
        rest.remove_prefix(parts[i].length);
    }
    if (!rest.empty() || parts[0].length > 2 || parts[1].length > 2) return std::nullopt;
    const DigitRun& year = parts[2];
    // Three digits, or the five at which takeDigits stops, name no year here.
    if (year.length != 1 && year.length != 2 && year.length != 4) return std::nullopt;
    const int fullYear = year.length == 4 ? year.value : windowedYear(year.value);
    return validDate(fullYear, parts[1].value, parts[0].value);
}

std::optional<Date> readDdMmYy(std::string_view text) {
    if (text.size() != 8 || text[2] != '-' || text[5] != '-') return std::nullopt;
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u}) {
        if (!isDigit(text[i])) return std::nullopt;
    }
    return readDate(text);
}

// The century is dropped, so only years from 1930 to 2029 come back unchanged through readDate.
std::string toDdMmYy(const Date& date) {
    return twoDigits(date.day) + "-" + twoDigits(date.month) + "-" + twoDigits(date.year);
}

std::string toDdMmYyyy(const Date& date) {
    char year[8];
    std::snprintf(year, sizeof year, "%04d", date.year);
    return twoDigits(date.day) + "/" + twoDigits(date.month) + "/" + year;
}

int daysBetween(const Date& from, const Date& to) { return static_cast<int>(dayNumber(to) - dayNumber(from)); }

std::string formatDateText(std::string_view text) {
    const auto date = readDate(text);
    return date ? toDdMmYy(*date) : std::string(text);
}

bool isExcludedMark(std::string_view text) { return text == kExcludedMark || text == kExcludedMarkStored; }

bool isExcludedPeriod(std::string_view start, std::string_view end) {
    return (start == kExcludedMark && end == kExcludedMark) ||
           (start == kExcludedMarkStored && end == kExcludedMarkStored);
}

}  // namespace core
