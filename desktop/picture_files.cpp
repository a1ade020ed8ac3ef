#include "desktop/picture_files.h"

#include "core/paths.h"
#include "desktop/qt_values.h"
#include "platform/db/shipped_data.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <filesystem>

namespace desktop {

QImage readImageFile(const QString& file) {
    QImageReader byName(file, QFileInfo(file).suffix().toLower().toLatin1());
    byName.setAutoDetectImageFormat(false);
    QImage image = byName.read();
    if (!image.isNull()) return image;
    QImageReader byContent(file);
    return byContent.read();
}

QPixmap loadPicture(std::string_view name) {
    if (name.empty() || !core::isSingleName(name)) return {};
    const std::filesystem::path file = core::resolveName(db::shippedDataDir() / "images", name);
    return QPixmap::fromImage(readImageFile(toQString(file.string())));
}

}  // namespace desktop
