// The product emblem: two dark arches side by side standing on end caps, one red and three grey.
#include "emblem.h"

#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <array>
#include <stdexcept>

namespace varnolite::assetgen {

namespace {
const QColor archColour(0x1D, 0x28, 0x33);
const QColor archLight(0x3C, 0x4B, 0x5A);
const QColor redCap(0xD8, 0x24, 0x2B);
const QColor redCapDark(0x9E, 0x12, 0x18);
const QColor greyCap(0x8E, 0x97, 0xA1);
const QColor greyCapDark(0x63, 0x6C, 0x76);
// The red cap is the last foot on the right, the one the eye reads last.
constexpr int redCapIndex = 3;
} // namespace

EmblemGeometry EmblemGeometry::forIconSize(int size) {
    switch (size) {
    case 16:
        return {1, 3, 11, 2, 6, 2, 2, 0};
    case 24:
        return {2, 4, 17, 3, 9, 2, 3, 0};
    case 32:
        return {2, 5, 23, 4, 13, 2, 4, 0};
    case 48:
        return {4, 7, 35, 6, 17, 6, 6, 2};
    case 64:
        return {5, 9, 47, 8, 23, 8, 8, 2};
    // The larger sizes are the 64-pixel emblem scaled by whole numbers, so they stay on the pixel grid too.
    case 128:
        return {10, 18, 94, 16, 46, 16, 16, 4};
    case 256:
        return {20, 36, 188, 32, 92, 32, 32, 8};
    default:
        throw std::invalid_argument("no emblem geometry for this icon size");
    }
}

QRectF EmblemGeometry::bounds() const {
    return {left - capOverhang, top, 2 * archWidth + gap + 2 * capOverhang, foot + capHeight - top};
}

void Emblem::paint(QPainter& painter, bool shaded) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    paintArches(painter, shaded);
    paintCaps(painter, shaded);
    painter.restore();
}

QPainterPath Emblem::archPath(double left) const {
    const EmblemGeometry& g = geometry_;
    const double radius = g.archWidth / 2;
    const double bendCentre = g.top + radius;
    QPainterPath path;
    path.moveTo(left, g.foot);
    path.lineTo(left, bendCentre);
    path.arcTo(QRectF(left, g.top, g.archWidth, g.archWidth), 180, -180);
    path.lineTo(left + g.archWidth, g.foot);
    path.lineTo(left + g.archWidth - g.leg, g.foot);
    path.lineTo(left + g.archWidth - g.leg, bendCentre);
    const double inner = radius - g.leg;
    path.arcTo(QRectF(left + g.leg, bendCentre - inner, 2 * inner, 2 * inner), 0, 180);
    path.lineTo(left + g.leg, g.foot);
    path.closeSubpath();
    return path;
}

QRectF Emblem::capRect(int index) const {
    const EmblemGeometry& g = geometry_;
    const double archLeft = g.left + (index / 2) * (g.archWidth + g.gap);
    const double legLeft = (index % 2 == 0) ? archLeft : archLeft + g.archWidth - g.leg;
    return {legLeft - g.capOverhang, g.foot, g.leg + 2 * g.capOverhang, g.capHeight};
}

void Emblem::paintArches(QPainter& painter, bool shaded) const {
    const EmblemGeometry& g = geometry_;
    for (int arch = 0; arch < 2; ++arch) {
        const double left = g.left + arch * (g.archWidth + g.gap);
        const QPainterPath path = archPath(left);
        if (!shaded) {
            painter.fillPath(path, archColour);
            continue;
        }
        // Light from the upper left: a lighter face fading into the dark body, then a thin gloss on the bend.
        QLinearGradient body(QPointF(left, g.top), QPointF(left + g.archWidth, g.foot));
        body.setColorAt(0.0, archLight);
        body.setColorAt(0.55, archColour);
        body.setColorAt(1.0, archColour.darker(120));
        painter.fillPath(path, body);
        QLinearGradient gloss(QPointF(left, g.top), QPointF(left + g.archWidth * 0.7, g.top + g.archWidth * 0.7));
        gloss.setColorAt(0.0, QColor(255, 255, 255, 80));
        gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.fillPath(path, gloss);
    }
}

void Emblem::paintCaps(QPainter& painter, bool shaded) const {
    const double corner = geometry_.capHeight >= 6 ? geometry_.capHeight / 4 : 0;
    for (int index = 0; index < 4; ++index) {
        const QRectF cap = capRect(index);
        const bool red = index == redCapIndex;
        const QColor face = red ? redCap : greyCap;
        // Caps only a few pixels high would show the shading as stripes.
        if (shaded && geometry_.capHeight >= 6) {
            painter.setBrush(verticalShade(cap, face.lighter(125), red ? redCapDark : greyCapDark));
        } else {
            painter.setBrush(face);
        }
        painter.drawRoundedRect(cap, corner, corner);
    }
}

} // namespace varnolite::assetgen
