// The face of the signal window: the framed navy panel with the logo, selectors, chart panel and signal boxes.
#include "background_art.h"

#include "emblem.h"
#include "font_library.h"
#include "image_encoding.h"
#include "paint_kit.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace varnolite::assetgen {

namespace {

constexpr int width = 934;
constexpr int height = 784;

const QColor white(255, 255, 255);
const QColor panelNavy(0x03, 0x25, 0x48);
const QColor panelBorder(0x00, 0x55, 0x8E);
const QColor panelGlow(0x16, 0x5A, 0x98);
const QColor captionBlue(0x7A, 0xCA, 0xFF);
const QColor criteriaBlue(0x00, 0x55, 0x8E);
const QColor criteriaEdge(0x7D, 0xBA, 0xE6);
const QColor chartEdge(0xA4, 0xB7, 0xCB);
const QColor signalTop(0xFF, 0xB4, 0x00);
const QColor signalBottom(0xFF, 0x80, 0x00);
const QColor signalEdge(0xC8, 0x5C, 0x00);

// The panel spans x 20..911 and y 20..761; its frame is 2 pixels wide and the glow fades out over glowDepth pixels.
constexpr double panelLeft = 20;
constexpr double panelTop = 20;
constexpr double panelRight = 912;
constexpr double panelBottom = 762;
constexpr double panelRadius = 16;
constexpr double borderWidth = 2;
constexpr double glowDepth = 18;

const QRectF logoPlate = pixelSpan(70, 54, 393, 145);
const std::array<QRectF, 2> selectorBoxes = {pixelSpan(584, 50, 872, 94), pixelSpan(584, 111, 872, 155)};
const std::array<const char*, 2> selectorCaptions = {"Currency", "Time Frame"};
const std::array<const char*, 2> selectorValues = {"EUR/USD", "5 Minute"};
constexpr double captionLeft = 474;
constexpr double valueLeft = 600;
const QRectF chartPanel = pixelSpan(56, 205, 571, 604);
const QRectF searchingInk = pixelSpan(263, 397, 361, 413);
const std::array<QRectF, 4> criteriaBoxes = {pixelSpan(595, 236, 861, 295), pixelSpan(595, 305, 861, 365),
                                             pixelSpan(595, 376, 861, 435), pixelSpan(595, 446, 861, 505)};
constexpr double criteriaTextLeft = 610;
const QRectF signalBox = pixelSpan(595, 519, 861, 604);

// Signed distance from a point to a rounded rectangle's outline (negative inside).
double roundedBoxDistance(double x, double y, double left, double top, double right, double bottom, double radius) {
    const double halfWidth = (right - left) / 2;
    const double halfHeight = (bottom - top) / 2;
    const double qx = std::abs(x - (left + halfWidth)) - halfWidth + radius;
    const double qy = std::abs(y - (top + halfHeight)) - halfHeight + radius;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

QColor blend(const QColor& under, const QColor& over, double coverage) {
    return mix(under, over, std::clamp(coverage, 0.0, 1.0));
}

} // namespace

QByteArray BackgroundArt::encode() const {
    return encodeOpaquePng(render());
}

QImage BackgroundArt::render() const {
    QImage image = canvas(width, height, white);
    paintFramedPanel(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLogoPlate(painter);
    paintSelectorBoxes(painter);
    paintChartPanel(painter);
    paintCriteriaBoxes(painter);
    paintSignalBox(painter);
    return image;
}

// Computed per pixel from the distance to the frame, so the rounded corners, the 2-pixel border and the glow are
// smooth and every straight edge falls exactly on the pixel grid.
void BackgroundArt::paintFramedPanel(QImage& image) {
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double distance =
                roundedBoxDistance(x + 0.5, y + 0.5, panelLeft, panelTop, panelRight, panelBottom, panelRadius);
            if (distance >= 1.0) {
                continue;
            }
            const double depth = -distance - borderWidth;
            const double glow = depth < glowDepth ? std::pow(1.0 - std::max(depth, 0.0) / glowDepth, 2.4) : 0.0;
            const QColor inside = mix(panelNavy, panelGlow, 0.75 * glow);
            const QColor framed = blend(panelBorder, inside, 0.5 + depth);
            line[x] = blend(white, framed, 0.5 - distance).rgba();
        }
    }
}

void BackgroundArt::paintLogoPlate(QPainter& painter) const {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalShade(logoPlate, QColor(0xF8, 0xFA, 0xFC), QColor(0xD3, 0xDA, 0xE1)));
    painter.drawRoundedRect(logoPlate, 10, 10);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(logoPlate.adjusted(1.5, 1.5, -1.5, -1.5), 8.5, 8.5);

    const EmblemGeometry geometry = EmblemGeometry::forIconSize(64);
    const QRectF emblemBounds = geometry.bounds();
    const double scale = 62.0 / emblemBounds.height();
    const double emblemLeft = logoPlate.left() + 18;
    painter.translate(emblemLeft - emblemBounds.left() * scale,
                      logoPlate.center().y() - emblemBounds.center().y() * scale);
    painter.scale(scale, scale);
    Emblem(geometry).paint(painter, true);
    painter.restore();

    const double wordLeft = emblemLeft + emblemBounds.width() * scale + 14;
    const double wordRight = logoPlate.right() - 18;
    QFont font = fonts_.sans(42, QFont::ExtraBold);
    QPainterPath word = inkPath(font, QStringLiteral("Varnolite"));
    const double fit = std::min(1.0, (wordRight - wordLeft) / word.boundingRect().width());
    QTransform place;
    place.translate(wordLeft, logoPlate.center().y() - word.boundingRect().height() * fit / 2);
    place.scale(fit, fit);
    word = place.map(word);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillPath(word.translated(0, 1.5), QColor(255, 255, 255, 220));
    QLinearGradient ink(QPointF(0, word.boundingRect().top()), QPointF(0, word.boundingRect().bottom()));
    ink.setColorAt(0.0, QColor(0x0B, 0x3D, 0x70));
    ink.setColorAt(1.0, panelNavy);
    painter.fillPath(word, ink);
    painter.restore();
}

void BackgroundArt::paintSelectorBoxes(QPainter& painter) const {
    const QFont captionFont = fonts_.sans(16, QFont::DemiBold);
    const QFont valueFont = fonts_.sans(19, QFont::Bold);
    for (std::size_t i = 0; i < selectorBoxes.size(); ++i) {
        const QRectF box = selectorBoxes[i];
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(white);
        painter.drawRoundedRect(box, 3, 3);
        painter.setBrush(captionBlue);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
        painter.restore();
        drawTextFromLeft(painter, captionFont, QLatin1String(selectorCaptions[i]), captionLeft, box.center().y(),
                         captionBlue);
        drawTextFromLeft(painter, valueFont, QLatin1String(selectorValues[i]), valueLeft, box.center().y() + 1,
                         QColor(0x1C, 0x6E, 0xA8, 150));
        drawTextFromLeft(painter, valueFont, QLatin1String(selectorValues[i]), valueLeft, box.center().y(), white);
    }
}

void BackgroundArt::paintChartPanel(QPainter& painter) const {
    painter.save();
    painter.fillRect(chartPanel, white);
    // The inner edge: rings of blue-grey that fade towards the white middle.
    constexpr int rings = 7;
    for (int ring = 0; ring < rings; ++ring) {
        QColor edge = chartEdge;
        edge.setAlphaF(static_cast<float>(std::pow(1.0 - ring / double(rings), 2.0)));
        painter.setPen(QPen(edge, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(chartPanel.adjusted(ring + 0.5, ring + 0.5, -ring - 0.5, -ring - 0.5));
    }
    painter.restore();
    paintSearchingText(painter);
}

// The word and its four dots fill the text rectangle exactly, so the status text's place is known to the pixel.
void BackgroundArt::paintSearchingText(QPainter& painter) const {
    const QPainterPath word = inkPath(fonts_.sans(40, QFont::DemiBold), QStringLiteral("Searching"));
    QPainterPath baselineProbe;
    baselineProbe.addText(0, 0, fonts_.sans(40, QFont::DemiBold), QStringLiteral("Searching"));
    const double baseline = -baselineProbe.boundingRect().top();
    const double scale = searchingInk.height() / word.boundingRect().height();
    // Narrow the word a little where needed so the dots keep a readable spacing within the rectangle.
    constexpr double dot = 3.0;
    constexpr double wantedSpacing = 2.6;
    const double naturalWidth = word.boundingRect().width() * scale;
    const double squeeze = std::min(1.0, (searchingInk.width() - 4 * (dot + wantedSpacing)) / naturalWidth);
    const double wordWidth = naturalWidth * squeeze;
    const double spacing = (searchingInk.width() - wordWidth - 4 * dot) / 4;
    QPainterPath text = QTransform::fromScale(scale * squeeze, scale).map(word);
    for (int i = 0; i < 4; ++i) {
        const double left = wordWidth + spacing + i * (dot + spacing);
        text.addEllipse(QRectF(left, baseline * scale - dot, dot, dot));
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillPath(text.translated(searchingInk.topLeft()), panelNavy);
    painter.restore();
}

void BackgroundArt::paintCriteriaBoxes(QPainter& painter) const {
    const QFont font = fonts_.sans(17, QFont::Bold);
    for (std::size_t i = 0; i < criteriaBoxes.size(); ++i) {
        const QRectF box = criteriaBoxes[i];
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.fillRect(box, criteriaEdge);
        painter.fillRect(box.adjusted(1, 1, -1, -1), criteriaBlue);
        painter.restore();
        const QString text = QStringLiteral("CRITERIA %1 MET").arg(i + 1);
        drawTextFromLeft(painter, font, text, criteriaTextLeft, box.center().y() + 1, QColor(0, 0x2A, 0x4A, 140));
        drawTextFromLeft(painter, font, text, criteriaTextLeft, box.center().y(), white);
    }
}

void BackgroundArt::paintSignalBox(QPainter& painter) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(signalBox, signalEdge);
    const QRectF inside = signalBox.adjusted(1, 1, -1, -1);
    painter.fillRect(inside, verticalShade(inside, signalTop, signalBottom));
    painter.restore();
}

} // namespace varnolite::assetgen
