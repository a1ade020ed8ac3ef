/*
 * Turns a report's content into HTML and lets QTextDocument lay it out. reportHtml writes the
 * title and one table per section, its texts passing through escaped; reportDocument loads that
 * HTML into a new document, which the caller owns.
 */
#include "desktop/report_document.h"

#include "desktop/qt_values.h"

#include <QTextDocument>

namespace desktop {

namespace {

// A "<" or "&" in a value becomes an entity, so it shows as itself and is not taken for markup.
QString escaped(const std::string& text) { return toQString(text).toHtmlEscaped(); }

QString cell(const char* tag, const std::string& text, bool right) {
    // One arg() call fills all places in a single pass, so a "%1" inside the text stays as it is.
    return QStringLiteral("<%1 align=\"%2\">%3</%1>")
        .arg(QLatin1String(tag), right ? QStringLiteral("right") : QStringLiteral("left"), escaped(text));
}

}  // namespace

QString reportHtml(const ReportContent& content) {
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(escaped(content.title));
    for (const ReportSection& section : content.sections) {
        html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
                               "style=\"border-collapse: collapse;\"><thead><tr>");
        for (std::size_t c = 0; c < section.headings.size(); ++c)
            html += cell("th", section.headings[c], section.rightAligned[c]);
        html += QStringLiteral("</tr></thead><tbody>");
        for (const auto& row : section.rows) {
            html += QStringLiteral("<tr>");
            // Alignment is looked up by the cell's place: a row must not hold more cells than
            // rightAligned has flags.
            for (std::size_t c = 0; c < row.size(); ++c) html += cell("td", row[c], section.rightAligned[c]);
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</tbody></table><p></p>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

std::unique_ptr<QTextDocument> reportDocument(const ReportContent& content) {
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setHtml(reportHtml(content));
    return document;
}

}  // namespace desktop
