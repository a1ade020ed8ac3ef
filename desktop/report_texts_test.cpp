// The texts of a report's cells, kept as the report gives them (UTF-8) and measured and set
// straight from there: they take the room and the glyphs they take as Qt strings, accents and
// all, and print without the white space around them.
#include "desktop/report_glyphs.h"
#include "desktop/report_page_painter.h"

#include <gtest/gtest.h>

#include <QFont>

#include <string>
#include <vector>

namespace desktop {
namespace {

TEST(ReportTexts, UtfEightTextMeasuresAndSetsAsItsQtString) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(150);
    const ReportGlyphs glyphs(font);
    const std::vector<std::string> texts = {
        "", "ROSSI MARIO", "1.234,50", "NICCOL\xC3\x92 D'ANGEL\xC3\x93", "Citt\xC3\xA0 di Forl\xC3\xAC", "\xE2\x82\xAC 12,00",
        "\xE6\x97\xA5\xE6\x9C\xAC", "A\xF0\x9F\x98\x80Z",   // outside the basic plane: two UTF-16 codes
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const QString qt = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        EXPECT_DOUBLE_EQ(glyphs.advance(text), glyphs.advance(qt));
        ReportGlyphs::Batch fromUtf8, fromQt;
        glyphs.add(fromUtf8, text, QPointF(10, 20));
        glyphs.add(fromQt, qt, QPointF(10, 20));
        EXPECT_EQ(fromUtf8.indexes, fromQt.indexes);
        EXPECT_EQ(fromUtf8.positions, fromQt.positions);
        // Each code set as the font maps it, whichever block of codes it lies in.
        QList<quint32> mapped(qt.size());
        int count = static_cast<int>(qt.size());
        if (glyphs.rawFont().glyphIndexesForChars(qt.constData(), count, mapped.data(), &count) && count == qt.size()) {
            EXPECT_EQ(fromQt.indexes, mapped);
        }
    }
    EXPECT_GT(glyphs.advance(std::string("NICCOL\xC3\x92")), glyphs.advance(std::string("NICCOL")));
}

TEST(ReportTexts, ACellPrintsWithoutTheWhiteSpaceAroundIt) {
    // One value far wider than the page, so that the painter names it as a value that does not fit.
    const std::string wide(300, 'W');
    const struct {
        std::string stored;
        std::string printed;
    } cases[] = {
        {"   " + wide + "   ", wide},
        {"\t" + wide + "\r\n", wide},
        {"\xC2\xA0" + wide + " \xC2\xA0", wide},   // no-break spaces
        {" \xC3\x80" + wide + "\xC3\xA8 ", "\xC3\x80" + wide + "\xC3\xA8"},
        {" \xC2\xA0 " + wide + " middle " + wide, wide + " middle " + wide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        report::ReportContent content;
        content.orientation = report::Orientation::Landscape;
        report::ReportSection section;
        section.columns = {{"Testo", report::Alignment::Left, 1.0}};
        section.lines = {{report::LineKind::Row, {c.stored}, false}};
        content.sections.push_back(section);
        const ReportPagePainter painter(content);
        EXPECT_EQ(painter.valuesThatDoNotFit(), QStringList{QString::fromStdString(c.printed)});
    }
}

}  // namespace
}  // namespace desktop
