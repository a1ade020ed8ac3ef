#include "shell/report_tables.h"

#include "platform/db/db_error.h"

#include <string>

namespace shell {

bool bindReportTables(const ReportBindings& bindings, const std::filesystem::path& database) {
    bool all = true;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        bindings[i]->setDatabaseName(database);
        bindings[i]->setRecordSource(std::string(kReportTables[i]));
        try {
            bindings[i]->refresh();
        } catch (const db::DbError&) {
            all = false;
        }
    }
    return all;
}

void emptyTable(db::Binding& binding) {
    try {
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
