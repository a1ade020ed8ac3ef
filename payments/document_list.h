#pragma once
// The on-screen list of an election's payment documents: a block per kind, in the order of the
// kinds, each document line ending with the document's record number, which a click reads back.
#include "core/records/versum_record.h"
#include "payments/payment_files.h"
#include "payments/payment_kinds.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace payments {

inline constexpr std::string_view kListSeparator = "______________________________________________";

// The block of one kind over the documents in file order (record n is documents[n - 1]): heading,
// amount and document lines when the kind has documents, then the separator and a blank line.
// INAIL and INPS show the total of their box (`totalText`), the other kinds the amount of their
// first document. In the adjustment mode every order and F24 line reads "  n.".
std::vector<std::string> documentListBlock(PaymentKind kind, const std::vector<core::VersumRecord>& documents,
                                           PaymentMode mode, std::string_view totalText);

// The record number a clicked line carries, as the text the display reads it from (its last four
// characters, blanks around the line removed); nothing for a line that shows no document.
std::optional<std::string> pickedRecordNumber(std::string_view line);

}  // namespace payments
