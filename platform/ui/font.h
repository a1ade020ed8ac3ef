#pragma once
// The font a form or a control shows its text in, as the form designer sets it.
#include <string>

namespace ui {

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

namespace fonts {
// Letters of one width, for lists whose entries are lined up with blanks.
inline const Font fixedPitch{"Courier New", 9};
}  // namespace fonts

}  // namespace ui
