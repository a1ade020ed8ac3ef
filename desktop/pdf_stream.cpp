#include "desktop/pdf_stream.h"

namespace desktop {

QByteArray compressedStream(const QByteArray& data, const QByteArray& entries) {
    // qCompress puts the length before zlib's own stream, which is what the filter reads.
    constexpr int kFastest = 1;
    constexpr qsizetype kLengthBefore = 4;
    const QByteArray compressed = qCompress(data, kFastest);
    const qsizetype size = compressed.size() - kLengthBefore;
    QByteArray object = "<< /Length " + QByteArray::number(size) + " /Filter /FlateDecode";
    if (!entries.isEmpty()) object += ' ' + entries;
    object += " >>\nstream\n";
    object.append(compressed.constData() + kLengthBefore, size);
    object += "\nendstream";
    return object;
}

}  // namespace desktop
