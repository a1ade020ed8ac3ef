// The pictures the program keeps as binary Netpbm files: read pixel for pixel, and anything else
// (another kind of file, a damaged one) read as no picture rather than as garbage or a crash.
#include "desktop/lazy_file_icon.h"
#include "desktop/netpbm_image.h"
#include "desktop/picture_files.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>

#include <string>

namespace desktop {
namespace {

using namespace std::string_literals;

// The comments stand both on a line of their own and after a number, and the four different
// colours would show swapped channels or rows.
TEST(NetpbmImage, ReadsThePixelsAfterAHeaderWithComments) {
    // The s suffix keeps the zero bytes; a plain literal would end at the first one.
    const std::string file = "P6\n# made by hand\n2 2 # two by two\n255\n"s +
                             "\xff\x00\x00" "\x00\xff\x00" "\x00\x00\xff" "\x10\x20\x30"s;
    const QImage image = decodeNetpbmColour(file);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0x10, 0x20, 0x30));
}

// Each case must give a null image. The 65535 maximum, the width of 100000 and the forty nines are
// already refused inside number(), whose limit is 32768.
TEST(NetpbmImage, WhatIsNoColourPictureOfEightBitsReadsAsNone) {
    // Two pixels of three channels. The sixteen-bit case holds them twice, so that its depth is
    // refused and not its length.
    const std::string twoPixels = "\x01\x02\x03\x04\x05\x06"s;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"a PNG", "\x89PNG\r\n\x1a\n"s + twoPixels},
        {"plain-text pixels", "P3\n2 1\n255\n1 2 3 4 5 6\n"},
        {"grey", "P5\n2 1\n255\n\x01\x02"s},
        {"sixteen bits", "P6\n2 1\n65535\n"s + twoPixels + twoPixels},
        {"no width", "P6\n\n"},
        {"no depth", "P6\n2 1\n"},
        {"header running into the pixels", "P6\n2 1\n255"},
        {"no pixels", "P6\n2 1\n255\n"},
        {"a pixel short", "P6\n2 1\n255\n\x01\x02\x03\x04\x05"s},
        {"zero wide", "P6\n0 1\n255\n"},
        {"too wide", "P6\n100000 1\n255\n"s + twoPixels},
        {"a number without end", "P6\n" + std::string(40, '9') + " 1\n255\n" + twoPixels},
    };
    // The name is printed with a failure, and EXPECT lets the remaining cases run.
    for (const auto& c : cases) EXPECT_TRUE(decodeNetpbmColour(c.bytes).isNull()) << c.what;
}

// Checks a shipped picture by its size, and that an unknown name loads as a null one.
TEST(NetpbmImage, TheSplashLogoIsShippedAsOne) {
    const QPixmap logo = loadPicture("LOGO.PPM");
    EXPECT_EQ(logo.size(), QSize(120, 120));
    EXPECT_TRUE(loadPicture("missing.ppm").isNull());
}

// Asking for a pixmap makes an icon draw, so both checks go through pixmap(): a missing picture
// file must give a null pixmap.
TEST(LazyFileIcon, ReadsItsPicturesWhenFirstDrawn) {
    const QIcon arrow = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(arrow.isNull());
    EXPECT_FALSE(arrow.pixmap(16, 16).isNull());
    EXPECT_TRUE(lazyFileIcon({QStringLiteral(":/no/such/picture.png")}).pixmap(16, 16).isNull());
}

}  // namespace
}  // namespace desktop
