// The program icon: the product emblem on a light grey ground, drawn separately for each of the five sizes.
#include "tools/assetgen/program_icon.h"

#include "tools/assetgen/emblem.h"
#include "tools/assetgen/icon_file.h"
#include "tools/assetgen/paint_kit.h"

#include <QPainter>

namespace varnolite::assetgen {

namespace {
constexpr int kSizes[] = {16, 24, 32, 48, 64};
// From this size up there is room for shading and a frame; below it flat colours read better.
constexpr int kShadedFrom = 32;
} // namespace

QByteArray TProgramIcon::Encode() const {
    TIconFile icon;
    for (const int size : kSizes) {
        icon.Add(Render(size));
    }
    return icon.Encode();
}

QImage TProgramIcon::Render(int size) {
    const bool shaded = size >= kShadedFrom;
    QImage image = Canvas(size, size, QColor(0xE4, 0xE7, 0xEA));
    QPainter painter(&image);
    const QRectF square(0, 0, size, size);
    if (shaded) {
        painter.fillRect(square, VerticalShade(square, QColor(0xF3, 0xF5, 0xF7), QColor(0xD2, 0xD7, 0xDC)));
        painter.setPen(QPen(QColor(0xB4, 0xBB, 0xC3), 1));
        painter.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    TEmblem(TEmblemGeometry::ForIconSize(size)).Paint(painter, shaded);
    painter.end();
    return image;
}

} // namespace varnolite::assetgen
