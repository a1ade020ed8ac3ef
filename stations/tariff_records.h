#pragma once
// The tariff and State-share files of the stations, one record per election type (the key, the
// first 20 characters of every record): the lookup of a type and the store of a type's amounts.
#include "core/currency.h"
#include "core/record_bytes.h"
#include "core/record_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stations {

inline constexpr core::TextField kTariffKey{0, 20};

struct TariffLookup {
    std::int64_t record = 0;  // the type's record number; 0 when the file has none
    bool failed = false;      // a record could not be read: `record` tells nothing
};

// The first record whose key, blanks trimmed at both ends, equals `type` trimmed the same way,
// compared exactly (case counts), among the records counted as length / record length rounded.
TariffLookup FindTariffRecord(core::RecordFile& file, std::string_view type);

struct TariffAmount {
    core::CurrencyField field;
    core::Currency value;
};

// Writes the record of `type` with `amounts` over the stored one, or as a new last record; the
// bytes of a stored record that `amounts` do not name go back as they were, a new record has
// zeros there. Returns the failure ("Params/Tarseg.dat (...)") or nothing when it was written.
std::optional<std::string> StoreTariffRecord(const std::filesystem::path& folder, std::string_view fileName,
                                             std::size_t recordLength, std::string_view type,
                                             const std::vector<TariffAmount>& amounts);

}  // namespace stations
