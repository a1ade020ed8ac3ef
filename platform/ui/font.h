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

}  // namespace ui
