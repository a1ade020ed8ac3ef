#pragma once
// An icon whose pictures are read from their files the first time it is drawn or measured, not
// when it is made: the menu bar makes an icon at start for a button it shows only when its menus
// do not fit, and reading those pictures then would start Qt's image readers for nothing.
#include <QIcon>
#include <QStringList>

namespace desktop {

// The icon of `files` (one picture a size), read when first needed by readImageFile().
QIcon lazyFileIcon(const QStringList& files);

}  // namespace desktop
