#pragma once
// Deleting the payment document on show: the record of that number goes, the ones after it move
// up, through a fresh copy that takes the place of the documents file. The record must still be
// the document the form showed (its kind, text, order number, date and copy clause; its amount
// may have been brought up to date since); a file changed otherwise loses nothing.
#include "core/records/versum_record.h"
#include "payments/payment_files.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace payments {

enum class DeletionOutcome {
    Deleted,
    NotFound,  // no such record any more, or another document stands under its number
    Failed,    // the file could not be read or rewritten; `failure` says which and why
};

DeletionOutcome deleteDocument(const std::filesystem::path& electionFolder, PaymentMode mode, std::int64_t number,
                               const core::VersumRecord& shown, std::string& failure);

}  // namespace payments
