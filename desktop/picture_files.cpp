#include "desktop/picture_files.h"

#include "core/paths.h"
#include "desktop/qt_values.h"
#include "platform/db/shipped_data.h"

#include <filesystem>

namespace desktop {

QPixmap loadPicture(std::string_view name) {
    if (name.empty() || !core::isSingleName(name)) return {};
    const std::filesystem::path file = core::resolveName(db::shippedDataDir() / "images", name);
    QPixmap picture;
    picture.load(toQString(file.string()));
    return picture;
}

}  // namespace desktop
