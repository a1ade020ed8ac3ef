/*
 * Makes up a benchmark's employees from a number alone: name, fiscal code, category and the hours
 * of five periods. Everything derives from drawn(n, salt), which keeps no state, so the same n
 * gives the same person in any process and any order of calls. Each salt opens a separate series
 * for the same n: 1 and 2 choose surname and name, 3 the rest of the fiscal code, 4 the category,
 * 10 to 14 the periods.
 */
#include "bench/election_people.h"

#include "core/records/employee_tariff_table.h"

#include <string_view>
#include <vector>

namespace bench {
namespace {

constexpr std::string_view kSurnames[] = {
    "ROSSI",    "RUSSO",     "FERRARI",  "ESPOSITO", "BIANCHI",   "ROMANO",    "COLOMBO",  "RICCI",
    "MARINO",   "GRECO",     "BRUNO",    "GALLO",    "CONTI",     "DE LUCA",   "MANCINI",  "COSTA",
    "GIORDANO", "RIZZO",     "LOMBARDI", "MORETTI",  "BARBIERI",  "FONTANA",   "SANTORO",  "MARIANI",
    "RINALDI",  "CARUSO",    "FERRARA",  "GALLI",    "MARTINI",   "LEONE",     "LONGO",    "GENTILE",
    "MARTINELLI", "VITALE",  "LOMBARDO", "SERRA",    "COPPOLA",   "DE SANTIS", "D'ANGELO", "MARCHETTI",
    "PARISI",   "VILLA",     "CONTE",    "FERRARO",  "FERRI",     "FABBRI",    "BIANCO",   "MARINI",
    "GRASSO",   "VALENTINI", "MESSINA",  "SALA",     "DE ANGELIS", "GATTI",    "PELLEGRINI", "PALUMBO",
    "SANNA",    "FARINA",    "RIVA",     "MONTI",    "CATTANEO",  "MORELLI",   "AMATO",    "SILVESTRI",
};
constexpr std::string_view kNames[] = {
    "MARIO",    "GIUSEPPE",  "ANTONIO",  "LUIGI",    "FRANCESCO", "GIOVANNI",  "ANNA",     "MARIA",
    "GIUSEPPINA", "ROSA",    "ANGELA",   "GIOVANNA", "TERESA",    "LUCIA",     "CARMELA",  "CATERINA",
    "PAOLO",    "ROBERTO",   "ANDREA",   "MARCO",    "STEFANO",   "ALESSANDRO", "LUCA",    "MASSIMO",
    "FRANCESCA", "ELENA",    "CHIARA",   "SARA",     "VALENTINA", "SILVIA",    "LAURA",    "PAOLA",
    "CLAUDIO",  "SERGIO",    "DANIELE",  "RICCARDO", "FABIO",     "SIMONE",    "DAVIDE",   "MATTEO",
    "ELISA",    "GIULIA",    "MARTINA",  "FEDERICA", "MONICA",    "BARBARA",   "CRISTINA", "ALESSIA",
};
constexpr std::string_view kMonths = "ABCDEHLMPRST";

template <std::size_t N>
std::string_view pick(const std::string_view (&from)[N], std::uint64_t draw) {
    // 64 surnames and 48 names make at most 3,072 full names, so a larger set of people repeats
    // some.
    return from[draw % N];
}

// The consonants of a name, then its vowels, then "X", three letters in all.
std::string threeLetters(std::string_view name) {
    std::string consonants, vowels;
    for (char c : name) {
        // Skips the space and the apostrophe: "D'ANGELO" gives DNG.
        if (c < 'A' || c > 'Z') continue;
        (std::string_view("AEIOU").find(c) == std::string_view::npos ? consonants : vowels) += c;
    }
    // ROSA gives RS, then OA, so RSO; the padding keeps three letters however short the name is.
    return (consonants + vowels + "XXX").substr(0, 3);
}

}  // namespace

std::uint64_t drawn(std::int64_t n, std::uint64_t salt) {
    // Unsigned arithmetic wraps by definition, so any n is allowed, a negative one too.
    std::uint64_t x = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ULL + salt * 0xD1B54A32D192ED03ULL;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::string personName(std::int64_t n) {
    std::string name(pick(kSurnames, drawn(n, 1)));
    name += ' ';
    name += pick(kNames, drawn(n, 2));
    return name;
}

std::string fiscalCodeOf(std::int64_t n) {
    // The same salts as in personName: change them in one place only and the code no longer
    // matches the name.
    const std::string surname(pick(kSurnames, drawn(n, 1)));
    const std::string name(pick(kNames, drawn(n, 2)));
    const std::uint64_t birth = drawn(n, 3);
    std::string code = threeLetters(surname) + threeLetters(name);
    // One draw is split like a number of mixed digits, each divisor being the product of the
    // ranges before it: 40 years, 12 months (480), 28 days (13440), 26 letters (349440), 1000
    // places. A birth of 1000 gives 50, B, 03, A, 000, A. Changing one range means changing every
    // later divisor.
    code += std::to_string(50 + birth % 40);
    code += kMonths[birth / 40 % kMonths.size()];
    // Stops at 28, a day that every month has.
    const int day = static_cast<int>(birth / 480 % 28) + 1;
    if (day < 10) code += '0';
    code += std::to_string(day);
    code += static_cast<char>('A' + birth / 13440 % 26);
    const int place = static_cast<int>(birth / 349440 % 1000);
    code += std::string(place < 10 ? "00" : place < 100 ? "0" : "") + std::to_string(place);
    code += static_cast<char>('A' + birth / 349440000 % 26);
    return code;
}

std::string categoryOf(std::int64_t n) {
    // Built on the first call and kept; the modulo below needs at least one row that is not
    // legacy.
    static const std::vector<std::string_view> categories = [] {
        std::vector<std::string_view> current;
        for (const core::TariffRowSpec& row : core::kTariffRowSpecs)
            if (!row.legacy) current.push_back(row.caption);
        return current;
    }();
    return std::string(categories[drawn(n, 4) % categories.size()]);
}

EmployeeHours hoursOf(std::int64_t n) {
    EmployeeHours hours;
    for (std::size_t p = 0; p < 5; ++p) {
        // In a later period a draw of 4000 authorises 2, 1 and 1 hours; 4000 / 2000 % 7 is 2, so
        // the third kind is paid 0. At most one kind per period loses an hour, and never below
        // zero.
        const std::uint64_t draw = drawn(n, 10 + p);
        std::array<int, 3>& authorised = hours.authorised[p];
        // Weekday hours mostly, now and then a night or a holiday.
        authorised[0] = p == 0 ? 1 + static_cast<int>(draw % 10 < 3) : static_cast<int>(draw % 10 < 8) + static_cast<int>(draw % 10 == 0);
        authorised[1] = static_cast<int>(draw / 10 % 10 == 0);
        authorised[2] = static_cast<int>(draw / 100 % 20 == 0);
        // Paid as authorised, now and then an hour less.
        for (std::size_t k = 0; k < 3; ++k)
            hours.paid[p][k] = authorised[k] - static_cast<int>(authorised[k] > 0 && draw / 2000 % 7 == static_cast<std::uint64_t>(k));
    }
    return hours;
}

}  // namespace bench
