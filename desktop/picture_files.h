#pragma once
// The pictures the forms name (an Image control's Picture), looked up among the program's images.
#include <QPixmap>

#include <string_view>

namespace desktop {

// The picture of that name from data/images (name matched without regard to case); an empty
// pixmap when there is none, so the control stays blank.
QPixmap loadPicture(std::string_view name);

}  // namespace desktop
