/*
 * Loads a whole documents file into memory, one fixed-size record at a time. A single failed read
 * discards what was gathered, so the caller gets the complete list or nothing.
 */
#include "payments/stored_documents.h"

#include "core/numbered_file.h"
#include "core/record_file.h"

#include <algorithm>

namespace payments {

std::optional<std::vector<core::VersumRecord>> readStoredDocuments(const std::filesystem::path& electionFolder,
                                                                   PaymentMode mode, std::string& failure) {
    core::RecordFile file = core::RecordFile::open(electionFolder, documentsFile(mode), core::VersumRecord::kSize);
    if (!file.isOpen()) {
        failure = core::describeFailure(file);
        return std::nullopt;
    }
    std::vector<core::VersumRecord> documents;
    bool read = true;
    file.forEachRecord(1, file.recordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
        // The assignment is also the callback's result: false ends the walk, and `read` carries
        // the failure out to the check below.
        if (result == core::ReadResult::Failed) return read = false;
        core::VersumRecord record;
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        documents.push_back(record);
        return true;
    });
    if (!read) {
        failure = core::describeFailure(file);
        return std::nullopt;
    }
    return documents;
}

}  // namespace payments
