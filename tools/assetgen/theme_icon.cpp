// The program icon as the desktop's icon theme takes it: one PNG per size, the same pictures as the icon file's.
#include "theme_icon.h"

#include "image_encoding.h"
#include "program_icon.h"

namespace varnolite::assetgen {

QString ThemeIcon::relativePath() const {
    return QStringLiteral("icons/hicolor/%1x%1/apps/varnolite.png").arg(size_);
}

QByteArray ThemeIcon::encode() const {
    return encodeOpaquePng(ProgramIcon::render(size_));
}

} // namespace varnolite::assetgen
