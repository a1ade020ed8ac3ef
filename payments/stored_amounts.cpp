#include "payments/stored_amounts.h"

#include "core/number_readers.h"
#include "core/records/versum_record.h"
#include "payments/payment_kinds.h"

namespace payments {

bool alignStoredAmounts(core::RecordFile& documents, const std::array<std::string, 6>& totalTexts) {
    using core::VersumRecord;
    const std::int64_t count = documents.recordCount();
    VersumRecord record;
    for (std::int64_t n = 1; n <= count; ++n) {
        if (documents.read(n, record) != core::ReadResult::Complete) return false;
        const auto kind = kindOfCode(record.get(VersumRecord::Mother));
        if (!kind || !followsTotal(*kind)) continue;
        const auto total = core::readCurrency(totalTexts[indexOf(*kind)]);
        if (!total) return false;
        if (record.get(VersumRecord::Importo) == *total) continue;
        record.set(VersumRecord::Importo, *total);
        if (!documents.write(n, record)) return false;
    }
    return true;
}

}  // namespace payments
