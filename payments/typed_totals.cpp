#include "payments/typed_totals.h"

#include "core/part_record_fields.h"

#include <algorithm>
#include <vector>

namespace payments {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Of a record cut short, the fields it holds whole: a total or a date stored into it keeps them.
std::optional<Bytes> readRecordOne(core::RecordFile& file, const TotalsRecordLayout& layout) {
    Bytes record(layout.recordLength, 0);
    if (core::readOneRecord(file, record, layout.fields) == core::ReadResult::Failed) return std::nullopt;
    return record;
}

core::TextField dateField(const TotalsRecordLayout& layout, PaymentDate which) {
    return which == PaymentDate::InailDue ? layout.inailDate : layout.inpsDate;
}

}  // namespace

std::optional<std::array<core::Currency, 3>> readTypedTotals(core::RecordFile& file, PaymentMode mode) {
    const TotalsRecordLayout& layout = totalsRecord(mode);
    const auto record = readRecordOne(file, layout);
    if (!record) return std::nullopt;
    return std::array<core::Currency, 3>{core::getCurrency(*record, layout.irpef.offset),
                                         core::getCurrency(*record, layout.inail.offset),
                                         core::getCurrency(*record, layout.inps.offset)};
}

bool storeTypedTotals(core::RecordFile& file, PaymentMode mode, const std::array<core::Currency, 3>& totals) {
    const TotalsRecordLayout& layout = totalsRecord(mode);
    auto record = readRecordOne(file, layout);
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
    return file.write(1, *record);
}

}  // namespace payments
