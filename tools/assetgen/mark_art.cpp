// The criterion marks: a glossy green disc with a white tick (met) or a red one with a white slanted X (not met).
#include "tools/assetgen/mark_art.h"

#include "tools/assetgen/image_encoding.h"
#include "tools/assetgen/paint_kit.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

namespace varnolite::assetgen {

namespace {
constexpr int kWidth = 46;
constexpr int kHeight = 57;
const QColor kGround(0x00, 0x55, 0x8E);
const QPointF kCentre(23.0, 28.5);
constexpr double kRadius = 21.5;
constexpr double kSymbolStroke = 5.2;
} // namespace

QString TMarkArt::RelativePath() const {
    return kind_ == TKind::Tick ? QStringLiteral("images/mark_tick.png") : QStringLiteral("images/mark_cross.png");
}

QByteArray TMarkArt::Encode() const {
    return EncodeOpaquePng(Render());
}

TMarkArt::TPalette TMarkArt::Palette() const {
    if (kind_ == TKind::Tick) {
        return {QColor(0x8D, 0xF5, 0x7E), QColor(0x25, 0xB0, 0x2E), QColor(0x0A, 0x5E, 0x14)};
    }
    return {QColor(0xFF, 0x86, 0x72), QColor(0xE1, 0x22, 0x1B), QColor(0x8A, 0x09, 0x07)};
}

// The symbol as a filled outline: rounded strokes turned into a path so it can carry a shadow and a gradient.
QPainterPath TMarkArt::Symbol() const {
    QPainterPath strokes;
    if (kind_ == TKind::Tick) {
        strokes.moveTo(13.6, 29.2);
        strokes.lineTo(20.2, 36.0);
        strokes.lineTo(32.8, 19.6);
    } else {
        // An italic X: its top ends lean to the right.
        const QTransform slant = QTransform(1, 0, -0.2, 1, 0, 0) * QTransform::fromTranslate(kCentre.x(), kCentre.y());
        strokes.moveTo(slant.map(QPointF(-6.8, -8.6)));
        strokes.lineTo(slant.map(QPointF(6.8, 8.6)));
        strokes.moveTo(slant.map(QPointF(6.8, -8.6)));
        strokes.lineTo(slant.map(QPointF(-6.8, 8.6)));
    }
    QPainterPathStroker stroker;
    stroker.setWidth(kSymbolStroke);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(strokes).simplified();
}

QImage TMarkArt::Render() const {
    QImage image = Canvas(kWidth, kHeight, kGround);
    const TPalette colours = Palette();

    // A soft shadow below the disc, in a layer of its own so it can be blurred; it stays clear of the picture's
    // edges so a mark meets its box without a seam.
    QImage shadow(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter layer(&shadow);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.setPen(Qt::NoPen);
        layer.setBrush(QColor(0, 0x14, 0x2C, 150));
        layer.drawEllipse(kCentre + QPointF(0, 2.5), kRadius - 3.5, kRadius - 1.5);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(0, 0, Blurred(shadow, 1));

    // The disc: lit from the upper left, darkening to a deep rim.
    QRadialGradient body(kCentre, kRadius, kCentre + QPointF(-6, -8));
    body.setColorAt(0.0, colours.Light);
    body.setColorAt(0.55, colours.Body);
    body.setColorAt(0.93, colours.Body.darker(125));
    body.setColorAt(1.0, colours.Edge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawEllipse(kCentre, kRadius, kRadius);

    // Light bouncing back into the lower part of the disc.
    QRadialGradient bounce(kCentre + QPointF(0, kRadius * 0.75), kRadius * 0.7);
    bounce.setColorAt(0.0, QColor(255, 255, 255, 70));
    bounce.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(bounce);
    painter.drawEllipse(kCentre, kRadius - 1, kRadius - 1);

    // The symbol, with a faint shadow so it stands off the disc.
    const QPainterPath mark = Symbol();
    painter.fillPath(mark.translated(0.0, 1.0), QColor(0, 0, 0, 70));
    QLinearGradient symbolShade(QPointF(0, 18), QPointF(0, 40));
    symbolShade.setColorAt(0.0, QColor(255, 255, 255));
    symbolShade.setColorAt(1.0, QColor(0xEE, 0xF2, 0xF5));
    painter.fillPath(mark, symbolShade);

    // The gloss: a bright cap over the upper half that fades before the middle.
    const QRectF glossRect(kCentre.x() - kRadius * 0.72, kCentre.y() - kRadius * 0.93, kRadius * 1.44, kRadius * 0.95);
    QLinearGradient gloss(glossRect.topLeft(), glossRect.bottomLeft());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 200));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 12));
    painter.setBrush(gloss);
    painter.drawEllipse(glossRect);
    painter.end();
    return image;
}

} // namespace varnolite::assetgen
