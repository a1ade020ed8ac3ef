/*
 * Converts the runtime's texts, colours, fonts and captions into Qt values, keeping no state
 * between calls. For colours the face is settled first, because the text is then shifted against
 * the face that will really be drawn. Captions have their line breaks converted before their marks
 * are taken out.
 */
#include "desktop/qt_values.h"

#include "platform/ui/captioned_control.h"

namespace desktop {

QString withLineBreaks(std::string_view utf8) {
    QString text = toQString(utf8);
    // The pairs go first: replacing single CRs before them would turn one CR LF into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

namespace {

constexpr ui::Color kGreyedText = ui::rgb(109, 109, 109);

ui::Color greyedFace(ui::Color face) {
    const ui::Color grey = ui::colors::face;
    if (face == ui::colors::white) return grey;
    return ui::rgb((face.r + grey.r) / 2, (face.g + grey.g) / 2, (face.b + grey.b) / 2);
}

// Integer steps per channel: from 200 towards 0 at 5 percent gives 190.
ui::Color mixed(ui::Color from, ui::Color to, int percent) {
    const auto channel = [percent](int a, int b) { return a + (b - a) * percent / 100; };
    return ui::rgb(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b));
}

// `text` moved towards black or white, whichever stands out more from `face`, no further than it
// takes to read there.
ui::Color readableText(ui::Color text, ui::Color face) {
    const ui::Color end = ui::contrastRatio(ui::colors::black, face) >= ui::contrastRatio(ui::colors::white, face)
                              ? ui::colors::black
                              : ui::colors::white;
    // Starts at 0 percent, so a text that already reads comes back unchanged.
    for (int percent = 0; percent < 100; percent += 5)
        if (const ui::Color moved = mixed(text, end, percent); ui::contrastRatio(moved, face) >= kDrawnContrast)
            return moved;
    // On a middling face even black or white can fall short of the wanted contrast; the better of
    // them is used.
    return end;
}

// The face is swapped outright, not shifted, and the text may still need moving against the new
// one.
ui::Color readableFace(ui::Color text, ui::Color face) {
    if (ui::contrastRatio(text, face) >= kDrawnContrast) return face;
    return ui::contrastRatio(text, ui::colors::black) >= ui::contrastRatio(text, ui::colors::white) ? ui::colors::black
                                                                                                   : ui::colors::white;
}

}  // namespace

DrawnColours drawnColours(ui::Color text, ui::Color face, bool usable) {
    // Tested before any greying, which would give text and face different colours and reveal the
    // hidden text.
    if (text == face) {
        const QColor hidden = toQColor(usable ? face : greyedFace(face));
        return {hidden, hidden};
    }
    const ui::Color drawnFace = usable ? readableFace(text, face) : greyedFace(face);
    return {toQColor(readableText(usable ? text : kGreyedText, drawnFace)), toQColor(drawnFace)};
}

QFont toQFont(const ui::Font& font, const QFont& programFont) {
    QFont shown(programFont);
    // A font with the default name keeps the program's family; size and style are still applied
    // below.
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
        // Skipping one mark and appending what follows turns "&Esci" into "Esci" and "A&&B" into
        // "A&B"; a lone "&" at the end is dropped.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;   // the marked character, or the second '&'
        else if (text[i] == u'&') continue;
        shown.append(text[i]);
    }
    return shown;
}

QChar accessKey(std::string_view caption) {
    const char32_t letter = ui::accessLetter(caption);
    // A letter above 0xFFFF does not fit in one QChar, so it counts as no key.
    return letter == 0 || letter > 0xFFFF ? QChar() : QChar(static_cast<char16_t>(letter));
}

}  // namespace desktop
