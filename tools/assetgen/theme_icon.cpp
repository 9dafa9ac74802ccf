// The program icon as the desktop's icon theme takes it: one PNG per size, the same pictures as the icon file's.
#include "tools/assetgen/theme_icon.h"

#include "tools/assetgen/image_encoding.h"
#include "tools/assetgen/program_icon.h"

namespace varnolite::assetgen {

QString TThemeIcon::RelativePath() const {
    return QStringLiteral("icons/hicolor/%1x%1/apps/varnolite.png").arg(size_);
}

QByteArray TThemeIcon::Encode() const {
    return EncodeOpaquePng(TProgramIcon::Render(size_));
}

} // namespace varnolite::assetgen
