#include "platform/ui/color.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(ColorContrast, MeasuresHowWellATextReadsOnItsBackground) {
    struct Case {
        Color text, back;
        double low, high;
    };
    const Case cases[] = {
        {colors::black, colors::white, 20.9, 21.1},
        {colors::white, colors::black, 20.9, 21.1},                 // either way round
        {rgb(90, 90, 90), rgb(90, 90, 90), 1.0, 1.0},               // the same colour
        {rgb(255, 255, 128), colors::white, 1.0, 1.2},              // light yellow on white: unreadable
        {rgb(255, 255, 128), colors::face, 1.0, 1.2},
        {rgb(255, 255, 128), rgb(0, 0, 128), kReadableContrast, 21}, // on dark blue it reads
        {rgb(192, 0, 0), colors::white, kReadableContrast, 21},
        {rgb(192, 0, 0), rgb(0, 0, 128), 1.0, kReadableContrast},   // dark red needs a light ground
    };
    for (const Case& c : cases) {
        const double ratio = contrastRatio(c.text, c.back);
        EXPECT_GE(ratio, c.low) << int(c.text.r) << "," << int(c.text.g) << "," << int(c.text.b);
        EXPECT_LE(ratio, c.high) << int(c.text.r) << "," << int(c.text.g) << "," << int(c.text.b);
    }
}

}  // namespace
}  // namespace ui
