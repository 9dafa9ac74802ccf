// The program icon: the product emblem on a light grey ground, drawn separately for each of the five sizes.
#include "program_icon.h"

#include "emblem.h"
#include "icon_file.h"
#include "paint_kit.h"

#include <QPainter>

namespace varnolite::assetgen {

namespace {
constexpr int sizes[] = {16, 24, 32, 48, 64};
// From this size up there is room for shading and a frame; below it flat colours read better.
constexpr int shadedFrom = 32;
} // namespace

QByteArray ProgramIcon::encode() const {
    IconFile icon;
    for (const int size : sizes) {
        icon.add(render(size));
    }
    return icon.encode();
}

QImage ProgramIcon::render(int size) {
    const bool shaded = size >= shadedFrom;
    QImage image = canvas(size, size, QColor(0xE4, 0xE7, 0xEA));
    QPainter painter(&image);
    const QRectF square(0, 0, size, size);
    if (shaded) {
        painter.fillRect(square, verticalShade(square, QColor(0xF3, 0xF5, 0xF7), QColor(0xD2, 0xD7, 0xDC)));
        painter.setPen(QPen(QColor(0xB4, 0xBB, 0xC3), 1));
        painter.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    Emblem(EmblemGeometry::forIconSize(size)).paint(painter, shaded);
    painter.end();
    return image;
}

} // namespace varnolite::assetgen
