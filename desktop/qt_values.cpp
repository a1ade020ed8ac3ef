#include "desktop/qt_values.h"

#include "platform/ui/captioned_control.h"

namespace desktop {

QString withLineBreaks(std::string_view utf8) {
    QString text = toQString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QColor disabledFace(const QColor& face) {
    const QColor grey = toQColor(ui::colors::face);
    if (face == QColor(Qt::white)) return grey;
    return QColor((face.red() + grey.red()) / 2, (face.green() + grey.green()) / 2, (face.blue() + grey.blue()) / 2);
}

QColor disabledText() { return QColor(109, 109, 109); }

ui::Color readableFace(ui::Color text, ui::Color face) {
    if (text == face || ui::contrastRatio(text, face) >= ui::kReadableContrast) return face;
    return ui::contrastRatio(text, ui::colors::black) >= ui::contrastRatio(text, ui::colors::white) ? ui::colors::black
                                                                                                   : ui::colors::white;
}

QFont toQFont(const ui::Font& font, const QFont& programFont) {
    QFont shown(programFont);
    if (font.name != ui::Font{}.name) {
        const QString family = toQString(font.name);
        shown.setFamilies({family});
        const QString lower = family.toLower();
        if (lower.contains(QStringLiteral("courier")) || lower.contains(QStringLiteral("mono")))
            shown.setStyleHint(QFont::TypeWriter);
        else if (lower.contains(QStringLiteral("times")) || lower.contains(QStringLiteral("roman")))
            shown.setStyleHint(QFont::Serif);
        else
            shown.setStyleHint(QFont::SansSerif);
    }
    if (font.size != ui::Font{}.size && font.size > 0) shown.setPointSizeF(font.size);
    shown.setBold(font.bold);
    shown.setItalic(font.italic);
    shown.setUnderline(font.underline);
    return shown;
}

QString withoutAccessMarks(std::string_view caption) {
    const QString text = withLineBreaks(caption.substr(0, caption.find('\0')));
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
    const char32_t letter = ui::accessLetter(caption);
    return letter == 0 || letter > 0xFFFF ? QChar() : QChar(static_cast<char16_t>(letter));
}

}  // namespace desktop
