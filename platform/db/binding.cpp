/*
 * Drops the record set when its source changes and reopens it on demand.
 */
#include "platform/db/binding.h"

namespace db {

void Binding::setDatabaseName(std::filesystem::path databaseName) {
    databaseName_ = std::move(databaseName);
    recordSet_.reset();
}

void Binding::setRecordSource(std::string recordSource) {
    recordSource_ = std::move(recordSource);
    recordSet_.reset();
}

void Binding::refresh() {
    // Reset first: if opening throws, the binding stays closed and recordset() tries again.
    recordSet_.reset();
    recordSet_ = std::make_unique<RecordSet>(Database::open(databaseName_), recordSource_);
}

RecordSet& Binding::recordset() {
    if (!recordSet_) refresh();
    return *recordSet_;
}

}  // namespace db
