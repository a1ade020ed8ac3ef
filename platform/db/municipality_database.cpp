/*
 * Builds the place database and answers the birthplace searches on it. Creation writes the
 * filtered rows into a side file and renames that into place; its errors go out as exceptions.
 * Each search opens the finished file read-only for itself, so nothing is kept between calls, and
 * turns a DbError into a Failed result with its message. Where several rows bear one name,
 * insertion order decides: the prefix search takes the first, the exact search the last.
 */
#include "platform/db/municipality_database.h"

#include "core/blanks.h"
#include "core/disk_gate.h"
#include "core/paths.h"
#include "core/text_case.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/record_set.h"
#include "platform/db/shipped_data.h"

#include <cctype>

namespace db {
namespace {

struct TableNames {
    const char* table;
    const char* name;
    const char* province;
    const char* code;
};

// The names are fixed literals, which is why the queries below may join them into SQL text; what
// the user typed goes in only as a seek key or a bound value.
TableNames namesOf(PlaceTable table) {
    if (table == PlaceTable::Stati) return {"Stati", "STATI_DESCR", "STATI_PROV", "STATI_COD"};
    return {"Comuni", "COMU_DESCR", "COMU_PROV", "COMU_COD"};
}


}  // namespace

std::filesystem::path municipalityDatabasePath(const std::filesystem::path& stampeDir) {
    return core::resolveName(stampeDir, kMunicipalityDatabaseFile);
}

void createMunicipalityDatabase(const std::filesystem::path& file, const std::string& schemaSql,
                                const std::vector<MunicipalityRow>& rows) {
    const auto temporary = freshFileBeside(file);
    std::error_code ec;
    try {
        auto database = Database::open(temporary, OpenMode::Create);
        database->execScript(schemaSql);
        WriteBatch batch(*database);
        // Insertion order becomes rowid order, and both searches settle equal names by rowid, so
        // sorting or regrouping the rows here would change which place they return.
        for (const auto& row : searchableRows(rows)) {
            const TableNames n = namesOf(row.isForeign() ? PlaceTable::Stati : PlaceTable::Comuni);
            auto& insert = database->prepare(std::string("INSERT INTO ") + n.table + " (" + n.name + ", " + n.province +
                                             ", " + n.code + ") VALUES (?1, ?2, ?3)");
            insert.bind(1, row.name).bind(2, row.province).bind(3, row.code).run();
        }
    } catch (...) {
        // Whatever comes of the removal, the caller gets the exception that broke the build.
        core::removeEntry(temporary, ec);
        throw;
    }
    // The batch and the database have gone out of scope with the try block, batch first, so this
    // function no longer holds the file open when it is renamed.
    ec = core::renameEntry(temporary, file);
    if (ec) {
        core::removeEntry(temporary, ec);
        throw DbError(DbErrorCode::BadSource, "Creazione non riuscita: " + file.string());
    }
}

std::string notListedMessage(PlaceTable table) {
    return table == PlaceTable::Stati ? "Stato non in elenco" : "Comune non in elenco";
}

PrefixSearchResult prefixSearch(const std::filesystem::path& file, PlaceTable table, std::string_view text) {
    PrefixSearchResult result;
    const TableNames n = namesOf(table);
    try {
        RecordSet places(Database::open(file, OpenMode::ReadOnly), n.table);
        places.setIndex("COMUNI2L");
        places.seek(">=", std::string(text));
        if (places.noMatch()) {
            result.outcome = PrefixSearchResult::Outcome::NoneAtOrAfter;
            return result;
        }
        // A null in one of the three fields makes text() throw, which ends as Failed; the place is
        // then left empty, since it is assigned only once all three are read.
        result.place = {places.text(n.name), places.text(n.province), places.text(n.code)};
    } catch (const DbError& e) {
        result.outcome = PrefixSearchResult::Outcome::Failed;
        result.message = fasMsgText(e);
        return result;
    }
    // The seek promises only a name at or after the text. "rom" reaches ROMA and fits; "romx"
    // reaches some later name whose first four characters differ. An empty text fits whatever
    // record the seek reached.
    if (core::upperCase(result.place.name.substr(0, text.size())) == core::upperCase(text)) {
        result.outcome = PrefixSearchResult::Outcome::Found;
    } else {
        result.outcome = PrefixSearchResult::Outcome::Mismatch;
        result.message = notListedMessage(table);
    }
    return result;
}

std::optional<std::string> checkMunicipalityDatabase(const std::filesystem::path& file) {
    try {
        // Opening the record set and choosing the index each fetch a first row, so the table is
        // really read. An empty table passes too, since neither step needs a row.
        RecordSet places(Database::open(file, OpenMode::ReadOnly), namesOf(PlaceTable::Comuni).table);
        places.setIndex("COMUNI2L");
    } catch (const DbError& e) {
        return fasMsgText(e);
    }
    return std::nullopt;
}

ExactSearchResult exactSearch(const std::filesystem::path& file, PlaceTable table, std::string_view typed) {
    ExactSearchResult result;
    const TableNames n = namesOf(table);
    try {
        auto database = Database::open(file, OpenMode::ReadOnly);
        // COLLATE BINARY overrides the column's own collation, so "Roma" does not match ROMA; the
        // descending rowid with LIMIT 1 picks the last of several equal names.
        auto& query = database->prepare(std::string("SELECT ") + n.name + ", " + n.province + ", " + n.code + " FROM " +
                                        n.table + " WHERE " + n.name + " = ?1 COLLATE BINARY ORDER BY rowid DESC LIMIT 1");
        query.bind(1, std::string(core::trimBlanks(typed)));
        if (query.step()) {
            result.outcome = ExactSearchResult::Outcome::Found;
            result.place = {query.columnText(0), query.columnText(1), query.columnText(2)};
        } else {
            result.outcome = ExactSearchResult::Outcome::NotFound;
            result.message = notListedMessage(table);
        }
    } catch (const DbError& e) {
        result.outcome = ExactSearchResult::Outcome::Failed;
        result.message = fasMsgText(e);
    }
    return result;
}

}  // namespace db
