#include "payments/stored_amounts.h"

#include "core/number_readers.h"
#include "core/numbered_file.h"
#include "core/records/versum_record.h"
#include "payments/payment_kinds.h"

#include <algorithm>

namespace payments {

std::optional<core::Message> alignStoredAmounts(core::RecordFile& documents, const std::array<std::string, 6>& totalTexts,
                                                std::string_view title) {
    using core::VersumRecord;
    const auto unreadable = [&] { return core::cannotReadMessage(core::describeFailure(documents), title); };
    if (!documents.isOpen()) return unreadable();
    // Read in blocks; a record brought up to date is written back at once, and the walk ends at the
    // first failure or at a total that does not read as an amount.
    std::optional<core::Message> failed;
    documents.forEachRecord(1, documents.recordCount(), [&](std::int64_t n, core::ConstBytes bytes, core::ReadResult read) {
        if (read == core::ReadResult::Failed) {
            failed = unreadable();
            return false;
        }
        VersumRecord record;
        std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
        const auto kind = kindOfCode(record.get(VersumRecord::Mother));
        if (!kind || !followsTotal(*kind)) return true;
        // A total not known (a box left empty) leaves its documents be.
        const std::string& text = totalTexts[indexOf(*kind)];
        if (text.empty()) return true;
        const auto total = core::readCurrency(text);
        if (!total) return false;
        if (record.get(VersumRecord::Importo) == *total) return true;
        record.set(VersumRecord::Importo, *total);
        if (documents.write(n, record)) return true;
        failed = core::cannotSaveMessage(core::describeFailure(documents), title);
        return false;
    });
    return failed;
}

}  // namespace payments
