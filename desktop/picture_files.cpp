/*
 * Turns a picture's name into a pixmap: the name is resolved inside the images folder, then .ppm
 * files go to the netpbm decoder and the others to Qt's readers.
 */
#include "desktop/picture_files.h"

#include "core/file_io.h"
#include "core/paths.h"
#include "core/text_case.h"
#include "desktop/netpbm_image.h"
#include "desktop/qt_values.h"
#include "platform/db/shipped_data.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace desktop {

QImage readImageFile(const QString& file) {
    QImageReader byName(file, QFileInfo(file).suffix().toLower().toLatin1());
    byName.setAutoDetectImageFormat(false);
    QImage image = byName.read();
    if (!image.isNull()) return image;
    // A fresh reader, free of the suffix: a PNG named x.jpg fails above and is read here.
    QImageReader byContent(file);
    return byContent.read();
}

QPixmap loadPicture(std::string_view name) {
    // An empty name, or one that is not single, stops before the disk is touched.
    if (name.empty() || !core::isSingleName(name)) return {};
    const std::filesystem::path file = core::resolveName(db::shippedDataDir() / "images", name);
    if (core::lowerAscii(file.extension().string()) == ".ppm") {
        std::vector<std::uint8_t> bytes;
        // A result that tests true means the read failed.
        if (core::readWholeFile(file, bytes)) return {};
        return QPixmap::fromImage(
            decodeNetpbmColour(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    return QPixmap::fromImage(readImageFile(toQString(file.string())));
}

}  // namespace desktop
