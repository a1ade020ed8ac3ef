#pragma once
// A stream object of a PDF as report_pdf.h writes them: its data compressed at zlib's fastest
// level (a long report's pages are most of what it writes), with its dictionary.
#include <QByteArray>

namespace desktop {

// "<< /Length ... /Filter /FlateDecode `entries` >>", the stream and its end.
QByteArray compressedStream(const QByteArray& data, const QByteArray& entries = {});

}  // namespace desktop
