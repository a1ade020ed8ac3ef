#pragma once
// A form's data control: a database file and a table name, opened on demand. The bindings of
// different forms are independent cursors on the same file.
#include "platform/db/record_set.h"

#include <filesystem>
#include <memory>
#include <string>

namespace db {

class Binding {
public:
    Binding() = default;
    Binding(std::filesystem::path databaseName, std::string recordSource)
        : databaseName_(std::move(databaseName)), recordSource_(std::move(recordSource)) {}

    // Changing the database or the table closes the open record set; the next use opens it anew.
    void setDatabaseName(std::filesystem::path databaseName);
    void setRecordSource(std::string recordSource);
    const std::filesystem::path& databaseName() const { return databaseName_; }
    const std::string& recordSource() const { return recordSource_; }

    // Opens the table again and stands on its first row (before the first on an empty table).
    // Throws DbError when the file or the table cannot be opened.
    void refresh();
    bool isOpen() const { return recordSet_ != nullptr; }
    void close() { recordSet_.reset(); }

    // The record set, opened at first use.
    RecordSet& recordset();
    RecordSet* operator->() { return &recordset(); }

private:
    std::filesystem::path databaseName_;
    std::string recordSource_;
    std::unique_ptr<RecordSet> recordSet_;
};

}  // namespace db
