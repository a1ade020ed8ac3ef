#include "payments/document_deletion.h"

#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/rewrite_and_swap.h"

namespace payments {

DeletionOutcome deleteDocument(const std::filesystem::path& electionFolder, PaymentMode mode, std::int64_t number,
                               const core::VersumRecord& shown, std::string& failure) {
    using core::VersumRecord;
    {
        core::RecordFile documents = core::RecordFile::open(electionFolder, documentsFile(mode), VersumRecord::kSize);
        if (!documents.isOpen()) {
            failure = core::describeFailure(documents);
            return DeletionOutcome::Failed;
        }
        if (number < 1 || number > documents.wholeRecordCount()) return DeletionOutcome::NotFound;
        VersumRecord stored;
        const core::ReadResult read = documents.read(number, stored);
        if (read == core::ReadResult::Failed) {
            failure = core::describeFailure(documents);
            return DeletionOutcome::Failed;
        }
        if (stored.bytes != shown.bytes) return DeletionOutcome::NotFound;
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
