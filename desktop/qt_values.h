#pragma once
// The runtime's values as Qt takes them: UTF-8 texts, RGB colours, twips, captions with access keys.
#include "platform/ui/color.h"
#include "platform/ui/font.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

namespace desktop {

// A form is designed in twips; the screen shows 15 twips to a pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int pixels(int twips) { return twips / kTwipsPerPixel; }

inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
// A text as shown on several lines: the program breaks lines with CR or CR LF, Qt with LF.
QString withLineBreaks(std::string_view utf8);

inline std::string toUtf8(const QString& text) { return text.toUtf8().toStdString(); }

inline QColor toQColor(ui::Color c) { return QColor(c.r, c.g, c.b); }

// The colours of a text and its face stand this far apart, beyond the 4.5 a text reads at: the
// focus frame tints what it surrounds, and a named font may still be drawn anti-aliased.
constexpr double kDrawnContrast = 6;

// The colours a text and the face under it are drawn in, whatever colours the form gives them at
// design or while it runs. A control in use keeps its form's text colour: on the form's face where
// it reads there, otherwise on black or white, whichever it reads better on. A control that cannot
// be used is greyed, as the platform draws it: its white face turns the grey of a button face,
// another colour the form gave it still shows but dimmed, and its text is grey whatever colour it
// had. A text that still would not read is darkened or lightened until it does. A text in the very
// colour of its face is hidden on purpose and stays so.
struct DrawnColours {
    QColor text, face;
};
DrawnColours drawnColours(ui::Color text, ui::Color face, bool usable);

// A form's font on this machine: the default font stays the program's own small sans-serif, a
// named one is found by the font system (or its nearest family), at the size in points.
QFont toQFont(const ui::Font& font, const QFont& programFont);

// A caption as a label shows it: "&" marks the access key and is not shown, "&&" shows one "&".
// It ends at a NUL, as the platform's labels end there: a name read from a record never written
// is all NULs and shows nothing.
QString withoutAccessMarks(std::string_view caption);
// The access key of a caption, upper-cased ("&Salva" → 'S'); 0 when it has none.
QChar accessKey(std::string_view caption);

}  // namespace desktop
