#pragma once
// What the revision form's files share: enabling controls together, and the texts its boxes and
// labels show for whole numbers, amounts, rates and hours.
#include "core/currency.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "platform/ui/ui.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace overtime::mod_straord {

inline void enable(std::initializer_list<ui::Control*> controls, bool on) {
    for (ui::Control* c : controls) c->setEnabled(on);
}

inline std::string whole(std::int16_t value) { return std::to_string(value); }
inline std::string amount(core::Currency value) { return core::AmountFormat::show(value); }
inline std::string rate(core::Currency value) { return core::formatPlainNumber(value); }
inline std::string plain(long value) { return core::formatPlainNumber(static_cast<double>(value)); }
inline double valueOf(std::string_view text) { return core::HourValue(text); }

}  // namespace overtime::mod_straord
