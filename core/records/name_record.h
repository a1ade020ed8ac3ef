#pragma once
// One 60-character name: the institution (record 1 of "Ente.dat"), an employee name
// ("Dipend.dat") or a municipality name ("Comuni.dat").
#include "core/record_bytes.h"

#include <array>

namespace core {

struct NameRecord : FixedRecord<60> {
    static constexpr TextField name{0, 60};
    static constexpr std::array fieldNames{named("name", name)};
};
static_assert(endOf(NameRecord::name) == NameRecord::kSize);

}  // namespace core
