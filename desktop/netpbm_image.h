#pragma once
// Pictures kept as binary Netpbm colour images ("P6", 8 bits a channel), read here without Qt's
// image readers: those would first look through every image plugin installed and start the PNG
// decoder, which at the program's start costs more than drawing the picture.
#include <QImage>

#include <string_view>

namespace desktop {

// The image the bytes of a P6 file hold; a null image when they are not one (another kind of file,
// a depth other than 8 bits, sizes beyond any picture the forms show, pixels missing).
QImage decodeNetpbmColour(std::string_view bytes);

}  // namespace desktop
