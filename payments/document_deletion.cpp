/*
 * Removes one numbered payment document after making sure it is still the one the form showed. The
 * record is first read back and compared with `shown`; then removeRecord rewrites the file without
 * it. NotFound is returned before anything is rewritten, while Failed comes with the file and the
 * reason in `failure`.
 */
#include "payments/document_deletion.h"

#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/rewrite_and_swap.h"

#include <algorithm>

namespace payments {
namespace {

// The fields that make a document the one shown. Its amount is not among them: the save of the
// typed totals and the printout hub's attachment bring it up to date while it stays on show.
bool sameDocument(const core::VersumRecord& stored, const core::VersumRecord& shown) {
    using core::VersumRecord;
    // Compares the raw bytes of the field, so the blanks that fill it up count as well and no text
    // or number is decoded.
    const auto same = [&](auto field) {
        const auto from = stored.bytes.begin() + static_cast<std::ptrdiff_t>(field.offset);
        return std::equal(from, from + static_cast<std::ptrdiff_t>(field.width),
                          shown.bytes.begin() + static_cast<std::ptrdiff_t>(field.offset));
    };
    return same(VersumRecord::Mother) && same(VersumRecord::Son) && same(VersumRecord::Numero) &&
           same(VersumRecord::Data) && same(VersumRecord::Sonocosi);
}

}  // namespace

DeletionOutcome deleteDocument(const std::filesystem::path& electionFolder, PaymentMode mode, std::int64_t number,
                               const core::VersumRecord& shown, std::string& failure) {
    using core::VersumRecord;
    {
        // The inner block ends the life of this RecordFile before removeRecord replaces the file
        // of the same name.
        core::RecordFile documents = core::RecordFile::open(electionFolder, documentsFile(mode), VersumRecord::kSize);
        if (!documents.isOpen()) {
            failure = core::describeFailure(documents);
            return DeletionOutcome::Failed;
        }
        // Records count from 1; the check also keeps a negative number from reaching the cast to
        // std::size_t below.
        if (number < 1 || number > documents.recordCount()) return DeletionOutcome::NotFound;
        VersumRecord stored;
        const core::ReadResult read = documents.read(number, stored);
        if (read == core::ReadResult::Failed) {
            failure = core::describeFailure(documents);
            return DeletionOutcome::Failed;
        }
        if (!sameDocument(stored, shown)) return DeletionOutcome::NotFound;
    }
    const core::SwapTarget target{electionFolder, std::string(documentsFile(mode)), std::string(kDeletionCopyFile),
                                  VersumRecord::kSize};
    if (const std::error_code error = core::removeRecord(target, static_cast<std::size_t>(number))) {
        failure = core::describeFailure(electionFolder / target.name, error);
        return DeletionOutcome::Failed;
    }
    return DeletionOutcome::Deleted;
}

}  // namespace payments
