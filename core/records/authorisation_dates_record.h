#pragma once
// The dates from which an election's overtime may be authorised: record 1 of "Duedate.tvd".
#include "core/record_bytes.h"

#include <array>

namespace core {

struct AuthorisationDatesRecord : FixedRecord<16> {
    static constexpr TextField DataDecreto{0, 8};    // decree publication date, "dd-mm-yy"
    static constexpr TextField DataDetermina{8, 8};  // authorisation determination date
    static constexpr std::array fieldNames{named("DataDecreto", DataDecreto), named("DataDetermina", DataDetermina)};
};
static_assert(fieldsCoverRecord(AuthorisationDatesRecord::fieldNames, AuthorisationDatesRecord::kSize));
static_assert(endOf(AuthorisationDatesRecord::DataDetermina) == AuthorisationDatesRecord::kSize);

}  // namespace core
