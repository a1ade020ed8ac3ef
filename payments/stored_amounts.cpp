#include "payments/stored_amounts.h"

#include "core/number_readers.h"
#include "core/numbered_file.h"
#include "core/records/versum_record.h"
#include "payments/payment_kinds.h"

namespace payments {

std::optional<core::Message> alignStoredAmounts(core::RecordFile& documents, const std::array<std::string, 6>& totalTexts,
                                                std::string_view title) {
    using core::VersumRecord;
    const auto unreadable = [&] { return core::cannotReadMessage(core::describeFailure(documents), title); };
    if (!documents.isOpen()) return unreadable();
    const std::int64_t count = documents.recordCount();
    VersumRecord record;
    for (std::int64_t n = 1; n <= count; ++n) {
        if (documents.read(n, record) == core::ReadResult::Failed) return unreadable();
        const auto kind = kindOfCode(record.get(VersumRecord::Mother));
        if (!kind || !followsTotal(*kind)) continue;
        const auto total = core::readCurrency(totalTexts[indexOf(*kind)]);
        if (!total) return std::nullopt;
        if (record.get(VersumRecord::Importo) == *total) continue;
        record.set(VersumRecord::Importo, *total);
        if (!documents.write(n, record)) return core::cannotSaveMessage(core::describeFailure(documents), title);
    }
    return std::nullopt;
}

}  // namespace payments
