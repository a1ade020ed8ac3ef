// Captions, access keys and line breaks as the widgets show them.
#include "desktop/qt_values.h"

#include <gtest/gtest.h>

#include <string>

namespace desktop {
namespace {

TEST(Captions, AccessMarksAreHiddenAndTheirLetterFound) {
    struct Case {
        const char* caption;
        const char* shown;
        char16_t key;
    };
    const Case cases[] = {
        {"&Salva", "Salva", u'S'},
        {"S&eggi", "Seggi", u'E'},
        {"Rossi && Figli", "Rossi & Figli", 0},
        {"&& &uno", "& uno", u'U'},
        {"Fine&", "Fine", 0},
        {"Nessuno", "Nessuno", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withoutAccessMarks(c.caption), QString::fromUtf8(c.shown)) << c.caption;
        EXPECT_EQ(accessKey(c.caption), QChar(c.key)) << c.caption;
    }
}

TEST(Captions, ALabelsCaptionEndsAtItsFirstNul) {
    using namespace std::string_literals;
    EXPECT_EQ(withoutAccessMarks(std::string(60, '\0')), QString());
    EXPECT_EQ(withoutAccessMarks("ROMA\0\0\0"s), QStringLiteral("ROMA"));
    EXPECT_EQ(withoutAccessMarks("&Salva\0X"s), QStringLiteral("Salva"));
}

TEST(Captions, TheProgramsLineBreaksBecomeQtsAndUtf8Survives) {
    EXPECT_EQ(withLineBreaks("Versione 3.9.6\r2024"), QStringLiteral("Versione 3.9.6\n2024"));
    EXPECT_EQ(withLineBreaks("uno\r\ndue\ntre"), QStringLiteral("uno\ndue\ntre"));
    EXPECT_EQ(toUtf8(toQString("1\u00b0 Periodo")), "1\u00b0 Periodo");
}

// A text colour the forms give is kept; the face under it changes only where the text would not
// read, and a text hidden in its face's colour on purpose stays hidden.
TEST(Faces, ATextIsDrawnOnAFaceItReadsOn) {
    struct Case {
        ui::Color text, face, drawnOn;
    };
    const Case cases[] = {
        {ui::colors::black, ui::colors::face, ui::colors::face},
        {ui::rgb(0, 0, 192), ui::colors::face, ui::colors::face},
        {ui::rgb(255, 255, 128), ui::colors::face, ui::colors::black},   // light yellow
        {ui::rgb(0, 255, 0), ui::colors::face, ui::colors::black},       // bright green
        {ui::rgb(255, 0, 0), ui::colors::white, ui::colors::black},      // bright red reads on black alone
        {ui::rgb(0, 0, 128), ui::rgb(0, 0, 160), ui::colors::white},     // dark blue on blue
        {ui::colors::face, ui::colors::face, ui::colors::face},          // hidden on purpose
    };
    for (const Case& c : cases) {
        const ui::Color drawn = readableFace(c.text, c.face);
        EXPECT_EQ(drawn, c.drawnOn) << int(c.text.r) << "," << int(c.text.g) << "," << int(c.text.b);
        if (c.text != c.face) {
            EXPECT_GE(ui::contrastRatio(c.text, drawn), ui::kReadableContrast);
        }
    }
}

}  // namespace
}  // namespace desktop
