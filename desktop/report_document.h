#pragma once
// A report's content laid out as a printable document: the title on top, then each table as a
// list with its headings, the numbers on the right.
#include "desktop/report_content.h"

#include <QString>

#include <memory>

class QTextDocument;

namespace desktop {

QString reportHtml(const ReportContent& content);
std::unique_ptr<QTextDocument> reportDocument(const ReportContent& content);

}  // namespace desktop
