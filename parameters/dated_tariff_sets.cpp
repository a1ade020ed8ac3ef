/*
 * Keeps tariff tables by effective date in one file, each as a block of kTariffRows consecutive
 * records, one per row of the table. The date is stored as text in every record, and a block is
 * found by the first record whose text matches, so dates should pass through effectiveDate to have
 * one form. storeDatedSet reads all the records, replaces or appends one block in memory and
 * rewrites the file; findDatedSet turns a block back into a table.
 */
#include "parameters/dated_tariff_sets.h"

#include "core/blanks.h"
#include "core/date.h"
#include "core/numbered_file.h"
#include "core/incomplete_files.h"
#include "core/part_record_fields.h"
#include "core/paths.h"
#include "core/rewrite_and_swap.h"

#include <algorithm>

namespace parameters {

namespace {

using core::DatedTariffRecord;
using core::EmployeeTariffTable;

// An empty part is refused too, since all_of alone is true for it.
bool digitsOnly(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Normalizes a typed date: 1/7/2009 and 01/07/2009 give the same text, so they find the same
// block.
std::optional<std::string> effectiveDate(std::string_view typed) {
    const std::string_view text = core::trimBlanks(typed);
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view day = text.substr(0, first);
    const std::string_view month = text.substr(first + 1, second - first - 1);
    const std::string_view year = text.substr(second + 1);
    // The shape is checked here before the date is read: "1/7/09" fails on the year, and a third
    // slash falls into the year and is no digit. Whether the day exists is left to readDate.
    if (!digitsOnly(day) || day.size() > 2 || !digitsOnly(month) || month.size() > 2 || !digitsOnly(year) ||
        year.size() != 4)
        return std::nullopt;
    const std::optional<core::Date> date = core::readDate(text);
    if (!date) return std::nullopt;
    return core::toDdMmYyyy(*date);
}

// Record i always comes from row i of the table. findDatedSet relies on this order when it reads
// the tariffs back by position.
std::array<DatedTariffRecord, core::kTariffRows> datedBlock(const EmployeeTariffTable& table, std::string_view date) {
    std::array<DatedTariffRecord, core::kTariffRows> block;
    for (std::size_t i = 0; i < core::kTariffRows; ++i) {
        const core::TariffRow& row = EmployeeTariffTable::rows[i];
        DatedTariffRecord& record = block[i];
        record.set(DatedTariffRecord::Categoria, core::trimTrailingBlanks(table.get(row.caption)));
        record.set(DatedTariffRecord::Decorrenza, core::trimBlanks(date));
        record.set(DatedTariffRecord::Day, table.get(row.day));
        record.set(DatedTariffRecord::Fn, table.get(row.fn));
        record.set(DatedTariffRecord::Nf, table.get(row.nf));
    }
    return block;
}

// Gives the index, from 0, of the first match. Blanks around either date do not count.
std::optional<std::size_t> findDatedBlock(const std::vector<DatedTariffRecord>& records, std::string_view date) {
    const std::string_view wanted = core::trimBlanks(date);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (core::trimBlanks(records[i].get(DatedTariffRecord::Decorrenza)) == wanted) return i;
    return std::nullopt;
}

std::optional<DatedSet> findDatedSet(const std::vector<DatedTariffRecord>& records, std::string_view date) {
    const std::optional<std::size_t> first = findDatedBlock(records, date);
    if (!first) return std::nullopt;
    // The date is returned as stored, not as asked for.
    DatedSet set{records[*first].get(DatedTariffRecord::Decorrenza), {}, 0};
    // The block may be cut short by the end of the records. rows then tells how many were there: a
    // block starting 5 records before the end gives 5, and the remaining tariffs keep their
    // initial values.
    for (std::size_t i = 0; i < core::kTariffRows && *first + i < records.size(); ++i) {
        set.rows = i + 1;
        const core::TariffRow& row = EmployeeTariffTable::rows[i];
        const DatedTariffRecord& record = records[*first + i];
        set.tariffs.set(row.day, record.get(DatedTariffRecord::Day));
        set.tariffs.set(row.fn, record.get(DatedTariffRecord::Fn));
        set.tariffs.set(row.nf, record.get(DatedTariffRecord::Nf));
    }
    return set;
}

bool readDatedRecords(core::RecordFile& file, std::vector<DatedTariffRecord>& records) {
    records.clear();
    bool failed = false;
    file.forEachRecord(1, file.recordCount(), [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
        // Sets the flag and returns false, which stops the walk. A record held in part does not
        // stop it and is kept.
        if (result == core::ReadResult::Failed) return !(failed = true);
        std::copy(bytes.begin(), bytes.end(), records.emplace_back().bytes.begin());
        return true;
    });
    return !failed;
}

core::Message missingRowsMessage(const core::RecordFile& file, std::size_t rows) {
    // rows is the number of rows present, so it is also the index of the first one missing. The
    // offset of that row's caption is where the held part of the table ends; with all rows present
    // nothing is missing.
    const std::size_t held = rows < core::kTariffRows ? EmployeeTariffTable::rows[rows].caption.offset : EmployeeTariffTable::kSize;
    core::noteMissingFields(file.path(), core::missingFieldNames(EmployeeTariffTable::fieldNames, held));
    return core::incompleteFileMessage(file.path(), "Tariffe");
}

std::optional<core::Message> storeDatedSet(const EmployeeTariffTable& table, std::string_view date,
                                           std::string_view title) {
    core::RewriteAndSwap rewrite({{core::paramsDir(), std::string(kDatedTariffFile), "RevPmDipc.dat",
                                   DatedTariffRecord::kSize}});
    const auto cannotSave = [&] {
        return core::cannotSaveMessage(core::describeFailure(rewrite.failedFile(), rewrite.error()), title);
    };
    if (rewrite.error()) return cannotSave();
    std::vector<DatedTariffRecord> records(rewrite.recordCount(0));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The rewrite numbers its records from 1. They are read before anything is written,
        // because the new file must also carry the blocks of the other dates.
        const core::Record stored = rewrite.record(0, i + 1);
        std::copy(stored.begin(), stored.end(), records[i].bytes.begin());
    }
    // A new date starts at the end, so its block is appended; a known date is overwritten where it
    // stands.
    const std::size_t first = findDatedBlock(records, date).value_or(records.size());
    // Grows for an appended block or for a last block that was cut short, and never shrinks, so
    // blocks after the replaced one stay. With 40 records and a block at index 30, the size
    // becomes 30 + kTariffRows if that is more than 40.
    records.resize(std::max(records.size(), first + core::kTariffRows));
    const auto block = datedBlock(table, date);
    std::copy(block.begin(), block.end(), records.begin() + static_cast<std::ptrdiff_t>(first));
    for (const DatedTariffRecord& record : records) rewrite.write(0, record.span());
    // Until this succeeds the stored file is the old one.
    if (rewrite.swap()) return cannotSave();
    return std::nullopt;
}

}  // namespace parameters
