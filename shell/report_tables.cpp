#include "shell/report_tables.h"

#include "core/text_case.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <algorithm>
#include <vector>

#include <string>

namespace shell {

bool bindReportTables(const ReportBindings& bindings, const std::filesystem::path& database) {
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        bindings[i]->setDatabaseName(database);
        bindings[i]->setRecordSource(std::string(kReportTables[i]));
    }
    // Each binding opens its table at its first use; here the file and its tables are only checked.
    try {
        const auto opened = db::Database::open(database);
        const std::vector<std::string> stored = opened->tableNames();
        for (std::string_view table : kReportTables) {
            const auto held = [&](const std::string& name) { return core::equalIgnoringCase(name, table); };
            if (std::none_of(stored.begin(), stored.end(), held)) return false;
        }
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

void emptyTable(db::Binding& binding) {
    try {
        // Nearly every activation finds the tables empty, which one query tells without opening
        // the binding's record set.
        if (!db::Database::open(binding.databaseName())->holdsRows(binding.recordSource())) return;
        // Other forms' bindings added rows since this one was opened: open it again to see them.
        binding.refresh();
        db::RecordSet& rows = binding.recordset();
        if (rows.isBeforeFirst()) return;  // an empty table
        db::WriteBatch batch(rows.database());
        while (!rows.isPastLast()) {
            rows.deleteCurrent();
            rows.moveNext();
        }
        batch.commit();
    } catch (const db::DbError&) {
        // A table that cannot be read or changed keeps its rows; the next activation tries again.
    }
}

void emptyReportTables(const ReportBindings& bindings) {
    for (int number : kEmptyingOrder) {
        db::Binding* binding = bindings[static_cast<std::size_t>(number - 1)];
        if (binding && !binding->databaseName().empty()) emptyTable(*binding);
    }
}

}  // namespace shell
