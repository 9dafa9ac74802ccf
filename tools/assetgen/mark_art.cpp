// The criterion marks: a glossy green disc with a white tick (met) or a red one with a white slanted X (not met).
#include "mark_art.h"

#include "image_encoding.h"
#include "paint_kit.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

namespace varnolite::assetgen {

namespace {
constexpr int width = 46;
constexpr int height = 57;
const QColor ground(0x00, 0x55, 0x8E);
const QPointF centre(23.0, 28.5);
constexpr double radius = 21.5;
constexpr double symbolStroke = 5.2;
} // namespace

QString MarkArt::relativePath() const {
    return kind_ == Kind::Tick ? QStringLiteral("images/mark_tick.png") : QStringLiteral("images/mark_cross.png");
}

QByteArray MarkArt::encode() const {
    return encodeOpaquePng(render());
}

MarkArt::Palette MarkArt::palette() const {
    if (kind_ == Kind::Tick) {
        return {QColor(0x8D, 0xF5, 0x7E), QColor(0x25, 0xB0, 0x2E), QColor(0x0A, 0x5E, 0x14)};
    }
    return {QColor(0xFF, 0x86, 0x72), QColor(0xE1, 0x22, 0x1B), QColor(0x8A, 0x09, 0x07)};
}

// The symbol as a filled outline: rounded strokes turned into a path so it can carry a shadow and a gradient.
QPainterPath MarkArt::symbol() const {
    QPainterPath strokes;
    if (kind_ == Kind::Tick) {
        strokes.moveTo(13.6, 29.2);
        strokes.lineTo(20.2, 36.0);
        strokes.lineTo(32.8, 19.6);
    } else {
        // An italic X: its top ends lean to the right.
        const QTransform slant = QTransform(1, 0, -0.2, 1, 0, 0) * QTransform::fromTranslate(centre.x(), centre.y());
        strokes.moveTo(slant.map(QPointF(-6.8, -8.6)));
        strokes.lineTo(slant.map(QPointF(6.8, 8.6)));
        strokes.moveTo(slant.map(QPointF(6.8, -8.6)));
        strokes.lineTo(slant.map(QPointF(-6.8, 8.6)));
    }
    QPainterPathStroker stroker;
    stroker.setWidth(symbolStroke);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(strokes).simplified();
}

QImage MarkArt::render() const {
    QImage image = canvas(width, height, ground);
    const Palette colours = palette();

    // A soft shadow below the disc, in a layer of its own so it can be blurred; it stays clear of the picture's
    // edges so a mark meets its box without a seam.
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter layer(&shadow);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.setPen(Qt::NoPen);
        layer.setBrush(QColor(0, 0x14, 0x2C, 150));
        layer.drawEllipse(centre + QPointF(0, 2.5), radius - 3.5, radius - 1.5);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(0, 0, blurred(shadow, 1));

    // The disc: lit from the upper left, darkening to a deep rim.
    QRadialGradient body(centre, radius, centre + QPointF(-6, -8));
    body.setColorAt(0.0, colours.light);
    body.setColorAt(0.55, colours.body);
    body.setColorAt(0.93, colours.body.darker(125));
    body.setColorAt(1.0, colours.edge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);

    // Light bouncing back into the lower part of the disc.
    QRadialGradient bounce(centre + QPointF(0, radius * 0.75), radius * 0.7);
    bounce.setColorAt(0.0, QColor(255, 255, 255, 70));
    bounce.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(bounce);
    painter.drawEllipse(centre, radius - 1, radius - 1);

    // The symbol, with a faint shadow so it stands off the disc.
    const QPainterPath mark = symbol();
    painter.fillPath(mark.translated(0.0, 1.0), QColor(0, 0, 0, 70));
    QLinearGradient symbolShade(QPointF(0, 18), QPointF(0, 40));
    symbolShade.setColorAt(0.0, QColor(255, 255, 255));
    symbolShade.setColorAt(1.0, QColor(0xEE, 0xF2, 0xF5));
    painter.fillPath(mark, symbolShade);

    // The gloss: a bright cap over the upper half that fades before the middle.
    const QRectF glossRect(centre.x() - radius * 0.72, centre.y() - radius * 0.93, radius * 1.44, radius * 0.95);
    QLinearGradient gloss(glossRect.topLeft(), glossRect.bottomLeft());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 200));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 12));
    painter.setBrush(gloss);
    painter.drawEllipse(glossRect);
    painter.end();
    return image;
}

} // namespace varnolite::assetgen
