// The product emblem: two dark arches side by side standing on end caps, one red and three grey.
#include "tools/assetgen/emblem.h"

#include "tools/assetgen/paint_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <array>
#include <stdexcept>

namespace varnolite::assetgen {

namespace {
const QColor kArchColour(0x1D, 0x28, 0x33);
const QColor kArchLight(0x3C, 0x4B, 0x5A);
const QColor kRedCap(0xD8, 0x24, 0x2B);
const QColor kRedCapDark(0x9E, 0x12, 0x18);
const QColor kGreyCap(0x8E, 0x97, 0xA1);
const QColor kGreyCapDark(0x63, 0x6C, 0x76);
// The red cap is the last foot on the right, the one the eye reads last.
constexpr int kRedCapIndex = 3;
} // namespace

TEmblemGeometry TEmblemGeometry::ForIconSize(int size) {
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

QRectF TEmblemGeometry::Bounds() const {
    return {Left - CapOverhang, Top, 2 * ArchWidth + Gap + 2 * CapOverhang, Foot + CapHeight - Top};
}

void TEmblem::Paint(QPainter& painter, bool shaded) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    PaintArches(painter, shaded);
    PaintCaps(painter, shaded);
    painter.restore();
}

QPainterPath TEmblem::ArchPath(double left) const {
    const TEmblemGeometry& g = geometry_;
    const double radius = g.ArchWidth / 2;
    const double bendCentre = g.Top + radius;
    QPainterPath path;
    path.moveTo(left, g.Foot);
    path.lineTo(left, bendCentre);
    path.arcTo(QRectF(left, g.Top, g.ArchWidth, g.ArchWidth), 180, -180);
    path.lineTo(left + g.ArchWidth, g.Foot);
    path.lineTo(left + g.ArchWidth - g.Leg, g.Foot);
    path.lineTo(left + g.ArchWidth - g.Leg, bendCentre);
    const double inner = radius - g.Leg;
    path.arcTo(QRectF(left + g.Leg, bendCentre - inner, 2 * inner, 2 * inner), 0, 180);
    path.lineTo(left + g.Leg, g.Foot);
    path.closeSubpath();
    return path;
}

QRectF TEmblem::CapRect(int index) const {
    const TEmblemGeometry& g = geometry_;
    const double archLeft = g.Left + (index / 2) * (g.ArchWidth + g.Gap);
    const double legLeft = (index % 2 == 0) ? archLeft : archLeft + g.ArchWidth - g.Leg;
    return {legLeft - g.CapOverhang, g.Foot, g.Leg + 2 * g.CapOverhang, g.CapHeight};
}

void TEmblem::PaintArches(QPainter& painter, bool shaded) const {
    const TEmblemGeometry& g = geometry_;
    for (int arch = 0; arch < 2; ++arch) {
        const double left = g.Left + arch * (g.ArchWidth + g.Gap);
        const QPainterPath path = ArchPath(left);
        if (!shaded) {
            painter.fillPath(path, kArchColour);
            continue;
        }
        // Light from the upper left: a lighter face fading into the dark body, then a thin gloss on the bend.
        QLinearGradient body(QPointF(left, g.Top), QPointF(left + g.ArchWidth, g.Foot));
        body.setColorAt(0.0, kArchLight);
        body.setColorAt(0.55, kArchColour);
        body.setColorAt(1.0, kArchColour.darker(120));
        painter.fillPath(path, body);
        QLinearGradient gloss(QPointF(left, g.Top), QPointF(left + g.ArchWidth * 0.7, g.Top + g.ArchWidth * 0.7));
        gloss.setColorAt(0.0, QColor(255, 255, 255, 80));
        gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.fillPath(path, gloss);
    }
}

void TEmblem::PaintCaps(QPainter& painter, bool shaded) const {
    const double corner = geometry_.CapHeight >= 6 ? geometry_.CapHeight / 4 : 0;
    for (int index = 0; index < 4; ++index) {
        const QRectF cap = CapRect(index);
        const bool red = index == kRedCapIndex;
        const QColor face = red ? kRedCap : kGreyCap;
        // Caps only a few pixels high would show the shading as stripes.
        if (shaded && geometry_.CapHeight >= 6) {
            painter.setBrush(VerticalShade(cap, face.lighter(125), red ? kRedCapDark : kGreyCapDark));
        } else {
            painter.setBrush(face);
        }
        painter.drawRoundedRect(cap, corner, corner);
    }
}

} // namespace varnolite::assetgen
