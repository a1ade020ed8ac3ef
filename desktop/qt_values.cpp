#include "desktop/qt_values.h"

namespace desktop {

QString withoutAccessMarks(std::string_view caption) {
    const QString text = toQString(caption);
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;   // the marked character, or the second '&'
        else if (text[i] == u'&') continue;
        shown.append(text[i]);
    }
    return shown;
}

QChar accessKey(std::string_view caption) {
    const QString text = toQString(caption);
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return QChar();
}

}  // namespace desktop
