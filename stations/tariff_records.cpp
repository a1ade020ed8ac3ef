/*
 * Finds the record of an election type in a tariff file and writes its amounts. Storing runs the
 * lookup first: a hit is read in full and changed in place, a miss adds a record at the end.
 * Record numbers start at 1, which leaves 0 free to mean that the type is absent.
 */
#include "stations/tariff_records.h"

#include "core/blanks.h"
#include "core/numbered_file.h"

namespace stations {

TariffLookup FindTariffRecord(core::RecordFile& file, std::string_view type) {
    const std::string_view wanted = core::trimBlanks(type);
    const std::int64_t count = file.recordCount();
    std::vector<std::uint8_t> record(file.recordLength());
    for (std::int64_t n = 1; n <= count; ++n) {
        // Stops here because a record that cannot be read might hold the type; treating it as
        // absent would add a second record for it.
        if (file.read(n, record) == core::ReadResult::Failed) return {0, true};
        if (core::trimBlanks(core::getText(record, kTariffKey.offset, kTariffKey.width)) == wanted) return {n, false};
    }
    return {};
}

std::optional<std::string> StoreTariffRecord(const std::filesystem::path& folder, std::string_view fileName,
                                             std::size_t recordLength, std::string_view type,
                                             const std::vector<TariffAmount>& amounts) {
    core::RecordFile file = core::RecordFile::open(folder, std::string(fileName), recordLength);
    if (!file.isOpen()) return core::describeFailure(file);
    const TariffLookup found = FindTariffRecord(file, type);
    if (found.failed) return core::describeFailure(file);

    // Starts as zeros, which a new record keeps outside its key and named amounts; for a stored
    // type the read below replaces them with its present bytes.
    std::vector<std::uint8_t> record(recordLength);
    std::int64_t target = found.record;
    if (target == 0) {
        target = file.recordCount() + 1;
    } else if (file.read(target, record) == core::ReadResult::Failed) {
        return core::describeFailure(file);
    }
    core::putText(record, kTariffKey.offset, kTariffKey.width, core::trimBlanks(type));
    for (const TariffAmount& amount : amounts) core::putCurrency(record, amount.field.offset, amount.value);
    if (!file.write(target, record)) return core::describeFailure(file);
    return std::nullopt;
}

}  // namespace stations
