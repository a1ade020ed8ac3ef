// Captions, access keys and line breaks as the widgets show them.
#include "desktop/qt_values.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// read, and a text that would not read on black or white either is lightened or darkened, its hue
// kept.
TEST(Faces, ATextIsDrawnOnAFaceItReadsOn) {
    struct Case {
        ui::Color text, face, drawnOn;
        bool keepsColour;
    };
    const Case cases[] = {
        {ui::colors::black, ui::colors::face, ui::colors::face, true},
        {ui::rgb(0, 0, 192), ui::colors::face, ui::colors::face, true},
        {ui::rgb(255, 255, 128), ui::colors::face, ui::colors::black, true},   // light yellow
        {ui::rgb(0, 255, 0), ui::rgb(216, 226, 232), ui::colors::black, true}, // bright green, set while the form runs
        {ui::rgb(0, 0, 128), ui::rgb(0, 0, 160), ui::colors::white, true},     // dark blue on blue
        {ui::rgb(255, 0, 0), ui::colors::face, ui::colors::black, false},      // bright red, a little lighter on black
    };
    for (const Case& c : cases) {
        const DrawnColours drawn = drawnColours(c.text, c.face, true);
        const std::string which = std::to_string(c.text.r) + "," + std::to_string(c.text.g) + "," + std::to_string(c.text.b);
        EXPECT_EQ(drawn.face, toQColor(c.drawnOn)) << which;
        EXPECT_EQ(drawn.text == toQColor(c.text), c.keepsColour) << which;
        EXPECT_EQ(drawn.text.hue(), toQColor(c.text).hue()) << which;
    }
}

// Whatever colours a form gives, used or greyed, the text drawn stands out from its face with
// room for the anti-aliasing of its strokes; only a text hidden in its face's colour stays hidden.
TEST(Faces, EveryTextReadsUsedOrGreyed) {
    const auto colourOf = [](const QColor& c) { return ui::rgb(c.red(), c.green(), c.blue()); };
    for (int text = 0; text < 0x1000; text += 0x0F1)
        for (int face = 0; face < 0x1000; face += 0x0E3) {
            const auto colour = [](int rgb) { return ui::rgb((rgb >> 8) * 17, ((rgb >> 4) & 15) * 17, (rgb & 15) * 17); };
            const ui::Color t = colour(text), f = colour(face);
            for (const bool usable : {true, false}) {
                const DrawnColours drawn = drawnColours(t, f, usable);
                if (t == f) {
                    EXPECT_EQ(drawn.text, drawn.face);
                    continue;
                }
                // As far as the face allows: a mid-grey face holds no colour at that contrast.
                const ui::Color under = colourOf(drawn.face);
                const double best = std::max(ui::contrastRatio(ui::colors::black, under), ui::contrastRatio(ui::colors::white, under));
                EXPECT_GE(ui::contrastRatio(colourOf(drawn.text), under), std::min(kDrawnContrast, best))
                    << std::hex << text << " on " << face << (usable ? "" : " greyed");
            }
        }
    // A white box greyed turns the grey of a button face; a coloured one keeps its colour, dimmed.
    EXPECT_EQ(drawnColours(ui::colors::black, ui::colors::white, false).face, toQColor(ui::colors::face));
    EXPECT_EQ(drawnColours(ui::colors::black, ui::rgb(255, 255, 0), false).face, QColor(247, 247, 120));
}

}  // namespace
}  // namespace desktop
