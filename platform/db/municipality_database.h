#pragma once
// The municipality database: tables Comuni and Stati with their name index COMUNI2L, and the two
// birthplace searches of the member forms.
#include "platform/db/municipality_source.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

inline constexpr std::string_view kMunicipalityDatabaseFile = "Comuni.db";

std::filesystem::path municipalityDatabasePath(const std::filesystem::path& stampeDir);

// Builds the database from the schema script and the searchable rows (searchableRows): Italian
// rows into Comuni, foreign rows into Stati, in the order given. Builds it in a fresh file beside
// `file` and renames it into place, so a failure leaves no half-built database. Throws DbError.
void createMunicipalityDatabase(const std::filesystem::path& file, const std::string& schemaSql,
                                const std::vector<MunicipalityRow>& rows);

enum class PlaceTable { Comuni, Stati };

struct Place {
    std::string name;
    std::string province;
    std::string code;
};

// "Comune non in elenco" or "Stato non in elenco".
std::string notListedMessage(PlaceTable table);

struct PrefixSearchResult {
    enum class Outcome {
        Found,       // the first name >= the text in index order starts with it (case ignored)
        Mismatch,    // there is such a name, but it does not start with the text
        NoneAtOrAfter,  // every name is smaller than the text
        Failed,      // the database could not be opened or searched
    };
    Outcome outcome = Outcome::Failed;
    Place place;          // the record found (Found, Mismatch)
    std::string message;  // Mismatch: the not-listed message; Failed: the "FasMsg: " text
};

// Seeks the first record whose name is >= `text` in COMUNI2L order and compares its name, upper-
// cased and cut to the length of `text`, with `text` upper-cased.
PrefixSearchResult prefixSearch(const std::filesystem::path& file, PlaceTable table, std::string_view text);

struct ExactSearchResult {
    enum class Outcome { Found, NotFound, Failed };
    Outcome outcome = Outcome::Failed;
    Place place;
    std::string message;  // NotFound: the not-listed message; Failed: the "FasMsg: " text
};

// The last record, in table order, whose name equals `typed` with blanks trimmed at both ends,
// compared exactly (case counts).
// Opens the database and its table Comuni with the index COMUNI2L and lets them go again, as the
// entry forms prove the database readable when they load. The "FasMsg: " text when it cannot.
std::optional<std::string> checkMunicipalityDatabase(const std::filesystem::path& file);

ExactSearchResult exactSearch(const std::filesystem::path& file, PlaceTable table, std::string_view typed);

}  // namespace db
