#pragma once
// The pictures the forms name (an Image control's Picture), looked up among the program's images.
#include <QImage>
#include <QPixmap>
#include <QString>

#include <string_view>

namespace desktop {

// The picture of that name from data/images (name matched without regard to case); an empty
// pixmap when there is none, so the control stays blank.
QPixmap loadPicture(std::string_view name);

// An image file read as the format its name ends with, so that Qt does not load every image plugin
// it has to ask each whether it knows the file (at start that costs more than the picture); a file
// whose name does not say what it holds is still read by its content. Null when unreadable.
QImage readImageFile(const QString& file);

}  // namespace desktop
