/*
 * Weighs linearised channels into a luminance and compares two of them.
 */
#include "platform/ui/color.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A channel as light, undoing the screen's gamma.
double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

}  // namespace

double contrastRatio(Color a, Color b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter goes on top, so argument order is irrelevant; black on white gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace ui
