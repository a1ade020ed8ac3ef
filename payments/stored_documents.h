#pragma once
// The payment documents of an election as stored, in file order: the list, the display and the
// printouts read them here. A file that cannot be opened or read is told, never taken for one
// without documents.
#include "core/records/versum_record.h"
#include "payments/payment_files.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace payments {

// Every record of the documents file of the mode (a torn last record that counts with zeros past
// its end; a missing file in an existing folder is created empty). Nothing, with `failure` naming
// the file and why (core::describeFailure), when it cannot be opened or read.
std::optional<std::vector<core::VersumRecord>> readStoredDocuments(const std::filesystem::path& electionFolder,
                                                                   PaymentMode mode, std::string& failure);

}  // namespace payments
