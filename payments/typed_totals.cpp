/*
 * Reads and rewrites single fields of record 1, at the offsets the mode's layout gives. Both store
 * functions take the same steps: read the record into a buffer, replace their own fields there,
 * write the whole buffer back. Reading the totals takes another path, which also learns which
 * fields the record really holds.
 */
#include "payments/typed_totals.h"

#include "core/number_writers.h"
#include "core/part_record_fields.h"

#include <algorithm>
#include <vector>

namespace payments {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Of a record cut short, the fields it holds whole: a total or a date stored into it keeps them.
std::optional<Bytes> readRecordOne(core::RecordFile& file, const TotalsRecordLayout& layout) {
    Bytes record(layout.recordLength, 0);
    // Only Failed stops the caller; on every other result the buffer goes on at full record
    // length.
    if (core::readOneRecord(file, record, layout.fields) == core::ReadResult::Failed) return std::nullopt;
    return record;
}

// InpsF24 is the fall-through: a further enumerator would also land on the INPS date until given
// its own case.
core::TextField dateField(const TotalsRecordLayout& layout, PaymentDate which) {
    return which == PaymentDate::InailDue ? layout.inailDate : layout.inpsDate;
}

}  // namespace

std::optional<TypedTotals> readTypedTotals(core::RecordFile& file, PaymentMode mode, bool toEdit) {
    const TotalsRecordLayout& layout = totalsRecord(mode);
    Bytes record(layout.recordLength, 0);
    const core::HeldRecord read = toEdit ? core::readHeldRecordToEdit(file, record, layout.fields)
                                         : core::readHeldRecord(file, record, layout.fields);
    if (read.state == core::HeldRecord::State::Failed) return std::nullopt;
    TypedTotals totals;
    const core::CurrencyField fields[] = {layout.irpef, layout.inail, layout.inps};
    // When a part holds IRPEF and INAIL but not INPS, the first two get amounts and totals[2]
    // stays empty, which shownTotal turns into an empty string.
    for (std::size_t i = 0; i < totals.size(); ++i)
        // A file holding nothing holds totals never typed: zeros.
        if (read.state == core::HeldRecord::State::None || read.holds(fields[i]))
            totals[i] = core::getCurrency(record, fields[i].offset);
    return totals;
}

std::string shownTotal(const std::optional<core::Currency>& total) {
    return total ? core::AmountFormat::show(*total) : std::string();
}

bool storeTypedTotals(core::RecordFile& file, PaymentMode mode, const std::array<core::Currency, 3>& totals) {
    const TotalsRecordLayout& layout = totalsRecord(mode);
    auto record = readRecordOne(file, layout);
    // Stops before the write: a buffer that was not read would replace the record's other fields.
    if (!record) return false;
    core::putCurrency(*record, layout.irpef.offset, totals[0]);
    core::putCurrency(*record, layout.inail.offset, totals[1]);
    core::putCurrency(*record, layout.inps.offset, totals[2]);
    return file.write(1, *record);
}

std::optional<std::string> readPaymentDate(core::RecordFile& file, PaymentMode mode, PaymentDate which) {
    const TotalsRecordLayout& layout = totalsRecord(mode);
    const auto record = readRecordOne(file, layout);
    if (!record) return std::nullopt;
    const core::TextField field = dateField(layout, which);
    std::string date = core::getText(*record, field.offset, field.width);
    // A date never stored is zero bytes, which is no text to show.
    std::erase(date, '\0');
    return date;
}

bool storePaymentDate(core::RecordFile& file, PaymentMode mode, PaymentDate which, std::string_view date) {
    const TotalsRecordLayout& layout = totalsRecord(mode);
    auto record = readRecordOne(file, layout);
    if (!record) return false;
    const core::TextField field = dateField(layout, which);
    core::putText(*record, field.offset, field.width, date);
    // The whole record goes back, so the totals and the other date keep the values read just
    // above.
    return file.write(1, *record);
}

}  // namespace payments
