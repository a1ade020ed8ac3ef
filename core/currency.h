#pragma once
// Money as the record files keep it: a signed 64-bit count of ten-thousandths.
#include <cstdint>
#include <compare>

namespace core {

class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    constexpr std::int64_t raw() const { return raw_; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t raw_ = 0;
};

}  // namespace core
