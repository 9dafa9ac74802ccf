// The face of the signal window: the framed navy panel with the logo, selectors, chart panel and signal boxes.
#include "tools/assetgen/background_art.h"

#include "tools/assetgen/emblem.h"
#include "tools/assetgen/font_library.h"
#include "tools/assetgen/image_encoding.h"
#include "tools/assetgen/paint_kit.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace varnolite::assetgen {

namespace {

// The margins are not equal: the panel's edges at 20 and 912 across and 20 and 762 down leave 20
// white pixels at the left and top, and 22 at the right and bottom.
constexpr int kWidth = 934;
constexpr int kHeight = 784;

const QColor kWhite(255, 255, 255);
const QColor kPanelNavy(0x03, 0x25, 0x48);
const QColor kPanelBorder(0x00, 0x55, 0x8E);
const QColor kPanelGlow(0x16, 0x5A, 0x98);
const QColor kCaptionBlue(0x7A, 0xCA, 0xFF);
const QColor kCriteriaBlue(0x00, 0x55, 0x8E);
const QColor kCriteriaEdge(0x7D, 0xBA, 0xE6);
const QColor kChartEdge(0xA4, 0xB7, 0xCB);
const QColor kSignalTop(0xFF, 0xB4, 0x00);
const QColor kSignalBottom(0xFF, 0x80, 0x00);
const QColor kSignalEdge(0xC8, 0x5C, 0x00);

// The panel spans x 20..911 and y 20..761; its frame is 2 pixels wide and the glow fades out over kGlowDepth pixels.
constexpr double kPanelLeft = 20;
constexpr double kPanelTop = 20;
// Right and bottom are the edges just past the last panel pixel: 912 closes column 911 and 762
// closes row 761.
constexpr double kPanelRight = 912;
constexpr double kPanelBottom = 762;
constexpr double kPanelRadius = 16;
constexpr double kBorderWidth = 2;
constexpr double kGlowDepth = 18;

const QRectF kLogoPlate = PixelSpan(70, 54, 393, 145);
// The box, caption and value arrays are read with one shared index and the loop runs over the
// boxes, so the three must keep the same length and order.
const std::array<QRectF, 2> kSelectorBoxes = {PixelSpan(584, 50, 872, 94), PixelSpan(584, 111, 872, 155)};
const std::array<const char*, 2> kSelectorCaptions = {"Currency", "Time Frame"};
const std::array<const char*, 2> kSelectorValues = {"EUR/USD", "5 Minute"};
constexpr double kCaptionLeft = 474;
constexpr double kValueLeft = 600;
const QRectF kChartPanel = PixelSpan(56, 205, 571, 604);
// Lies inside kChartPanel and close to its middle; moving the panel means moving this rectangle
// too.
const QRectF kSearchingInk = PixelSpan(263, 397, 361, 413);
// The tops step by 69, 71 and 70 pixels, so the boxes cannot be derived from a single pitch.
const std::array<QRectF, 4> kCriteriaBoxes = {PixelSpan(595, 236, 861, 295), PixelSpan(595, 305, 861, 365),
                                              PixelSpan(595, 376, 861, 435), PixelSpan(595, 446, 861, 505)};
constexpr double kCriteriaTextLeft = 610;
const QRectF kSignalBox = PixelSpan(595, 519, 861, 604);

// Signed distance from a point to a rounded rectangle's outline (negative inside).
double RoundedBoxDistance(double x, double y, double left, double top, double right, double bottom, double radius) {
    const double halfWidth = (right - left) / 2;
    const double halfHeight = (bottom - top) / 2;
    // qx and qy measure how far the point lies beyond the rectangle shrunk by the radius on each
    // side; both are positive only in a corner zone, where the distance has to follow the arc.
    const double qx = std::abs(x - (left + halfWidth)) - halfWidth + radius;
    const double qy = std::abs(y - (top + halfHeight)) - halfHeight + radius;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    // The second term counts only when qx and qy are both negative, deep inside. For the panel,
    // the point (20.5, 391) has qx 15.5 and qy -355, which gives 15.5 + 0 - 16 = -0.5, half a
    // pixel inside the left edge.
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// The clamp lets callers pass a plain distance as coverage; in the middle of the panel such values
// run to several hundred.
QColor Blend(const QColor& under, const QColor& over, double coverage) {
    return Mix(under, over, std::clamp(coverage, 0.0, 1.0));
}

} // namespace

QByteArray TBackgroundArt::Encode() const {
    return EncodeOpaquePng(Render());
}

QImage TBackgroundArt::Render() const {
    QImage image = Canvas(kWidth, kHeight, kWhite);
    // The panel is written straight into the pixel rows, so it comes before a painter is opened on
    // the image. Run later, it would overwrite the boxes.
    PaintFramedPanel(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintLogoPlate(painter);
    PaintSelectorBoxes(painter);
    PaintChartPanel(painter);
    PaintCriteriaBoxes(painter);
    PaintSignalBox(painter);
    return image;
}

// Computed per pixel from the distance to the frame, so the rounded corners, the 2-pixel border and the glow are
// smooth and every straight edge falls exactly on the pixel grid.
void TBackgroundArt::PaintFramedPanel(QImage& image) {
    for (int y = 0; y < kHeight; ++y) {
        // Storing QRgb values this way relies on Canvas returning an image with 32-bit pixels.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            // Distances are taken at pixel centres. Column 20 has its centre at 20.5, distance
            // -0.5 and outer coverage 1, while column 19 has distance 0.5 and coverage 0, so
            // straight edges get no blended pixels.
            const double distance =
                RoundedBoxDistance(x + 0.5, y + 0.5, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kPanelRadius);
            // Coverage has already reached zero at distance 0.5, so the skipped pixels simply keep
            // the white of the canvas.
            if (distance >= 1.0) {
                continue;
            }
            // Depth is measured from the inner side of the border. Columns 20 and 21 give -1.5 and
            // -0.5, which blend to pure border colour below; column 22 gives 0.5 and is wholly
            // inside.
            const double depth = -distance - kBorderWidth;
            // The glow is 1 at the border and about 0.19 halfway, at depth 9. The depth test also
            // keeps the base of the power from going negative, which with a fractional exponent
            // would give NaN.
            const double glow = depth < kGlowDepth ? std::pow(1.0 - std::max(depth, 0.0) / kGlowDepth, 2.4) : 0.0;
            const QColor inside = Mix(kPanelNavy, kPanelGlow, 0.75 * glow);
            const QColor framed = Blend(kPanelBorder, inside, 0.5 + depth);
            line[x] = Blend(kWhite, framed, 0.5 - distance).rgba();
        }
    }
}

void TBackgroundArt::PaintLogoPlate(QPainter& painter) const {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(VerticalShade(kLogoPlate, QColor(0xF8, 0xFA, 0xFC), QColor(0xD3, 0xDA, 0xE1)));
    painter.drawRoundedRect(kLogoPlate, 10, 10);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    painter.setBrush(Qt::NoBrush);
    // The radius shrinks by the same 1.5 pixels as the rectangle, so the light line stays parallel
    // to the plate's rounded corners.
    painter.drawRoundedRect(kLogoPlate.adjusted(1.5, 1.5, -1.5, -1.5), 8.5, 8.5);

    const TEmblemGeometry geometry = TEmblemGeometry::ForIconSize(64);
    const QRectF emblemBounds = geometry.Bounds();
    const double scale = 62.0 / emblemBounds.height();
    const double emblemLeft = kLogoPlate.left() + 18;
    // The scale set next also applies to the emblem's own offsets, so they are multiplied by it
    // here. The emblem's left edge then lands on emblemLeft and its middle on the plate's middle.
    painter.translate(emblemLeft - emblemBounds.left() * scale,
                      kLogoPlate.center().y() - emblemBounds.center().y() * scale);
    painter.scale(scale, scale);
    TEmblem(geometry).Paint(painter, true);
    // Back to image pixels before the word is placed; the emblem's width is therefore multiplied
    // by the scale once more below.
    painter.restore();

    const double wordLeft = emblemLeft + emblemBounds.width() * scale + 14;
    const double wordRight = kLogoPlate.right() - 18;
    QFont font = fonts_.Sans(42, QFont::ExtraBold);
    QPainterPath word = InkPath(font, QStringLiteral("Varnolite"));
    // The word is only ever shrunk, and by the same factor both ways: a word 240 wide with room
    // for 200 would get 0.83.
    const double fit = std::min(1.0, (wordRight - wordLeft) / word.boundingRect().width());
    QTransform place;
    // This placement counts on the ink of the path starting at (0, 0). The scale acts on the
    // points first and the shift afterwards, so the shift is in image pixels.
    place.translate(wordLeft, kLogoPlate.center().y() - word.boundingRect().height() * fit / 2);
    place.scale(fit, fit);
    word = place.map(word);
    painter.save();
    painter.setPen(Qt::NoPen);
    // A light copy 1.5 pixels lower goes down first, leaving a thin highlight under the letters.
    painter.fillPath(word.translated(0, 1.5), QColor(255, 255, 255, 220));
    QLinearGradient ink(QPointF(0, word.boundingRect().top()), QPointF(0, word.boundingRect().bottom()));
    ink.setColorAt(0.0, QColor(0x0B, 0x3D, 0x70));
    ink.setColorAt(1.0, kPanelNavy);
    painter.fillPath(word, ink);
    painter.restore();
}

void TBackgroundArt::PaintSelectorBoxes(QPainter& painter) const {
    const QFont captionFont = fonts_.Sans(16, QFont::DemiBold);
    const QFont valueFont = fonts_.Sans(19, QFont::Bold);
    for (std::size_t i = 0; i < kSelectorBoxes.size(); ++i) {
        const QRectF box = kSelectorBoxes[i];
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(kWhite);
        painter.drawRoundedRect(box, 3, 3);
        painter.setBrush(kCaptionBlue);
        // One pixel smaller on each side, with the radius reduced to match, so the white shape
        // beneath shows as an even 1-pixel frame.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
        painter.restore();
        DrawTextFromLeft(painter, captionFont, QLatin1String(kSelectorCaptions[i]), kCaptionLeft, box.center().y(),
                         kCaptionBlue);
        // The translucent copy one pixel lower must come before the white text, so that only its
        // lower edge shows as a shadow.
        DrawTextFromLeft(painter, valueFont, QLatin1String(kSelectorValues[i]), kValueLeft, box.center().y() + 1,
                         QColor(0x1C, 0x6E, 0xA8, 150));
        DrawTextFromLeft(painter, valueFont, QLatin1String(kSelectorValues[i]), kValueLeft, box.center().y(), kWhite);
    }
}

void TBackgroundArt::PaintChartPanel(QPainter& painter) const {
    painter.save();
    painter.fillRect(kChartPanel, kWhite);
    // The inner edge: rings of blue-grey that fade towards the white middle.
    constexpr int kRings = 7;
    for (int ring = 0; ring < kRings; ++ring) {
        QColor edge = kChartEdge;
        // Opacity runs from 1 at ring 0 through about 0.33 at ring 3 to 0.02 at ring 6. Dividing
        // by a double matters: in whole numbers the quotient would be 0 and the rings would not
        // fade.
        edge.setAlphaF(static_cast<float>(std::pow(1.0 - ring / double(kRings), 2.0)));
        painter.setPen(QPen(edge, 1));
        painter.setBrush(Qt::NoBrush);
        // The extra half pixel centres the 1-pixel pen on a row or column, so the rings stay sharp
        // and lie side by side.
        painter.drawRect(kChartPanel.adjusted(ring + 0.5, ring + 0.5, -ring - 0.5, -ring - 0.5));
    }
    painter.restore();
    PaintSearchingText(painter);
}

// The word and its four dots fill the text rectangle exactly, so the status text's place is known to the pixel.
void TBackgroundArt::PaintSearchingText(QPainter& painter) const {
    const QPainterPath word = InkPath(fonts_.Sans(40, QFont::DemiBold), QStringLiteral("Searching"));
    // The g reaches below the baseline, so the bottom of the ink is no guide for the dots. Laying
    // the same text with its baseline at 0 gives the distance from ink top to baseline; font and
    // string must match the word above.
    QPainterPath baselineProbe;
    baselineProbe.addText(0, 0, fonts_.Sans(40, QFont::DemiBold), QStringLiteral("Searching"));
    const double baseline = -baselineProbe.boundingRect().top();
    const double scale = kSearchingInk.height() / word.boundingRect().height();
    // Narrow the word a little where needed so the dots keep a readable spacing within the rectangle.
    constexpr double kDot = 3.0;
    constexpr double kWantedSpacing = 2.6;
    const double naturalWidth = word.boundingRect().width() * scale;
    // Keeps 4 * (3.0 + 2.6) = 22.4 pixels free for the dots. A word that already fits is not
    // stretched; the gaps grow instead.
    const double squeeze = std::min(1.0, (kSearchingInk.width() - 4 * (kDot + kWantedSpacing)) / naturalWidth);
    const double wordWidth = naturalWidth * squeeze;
    // Whatever the word leaves is shared among four gaps, one before each dot, so the last dot
    // ends exactly at the right edge.
    const double spacing = (kSearchingInk.width() - wordWidth - 4 * kDot) / 4;
    QPainterPath text = QTransform::fromScale(scale * squeeze, scale).map(word);
    for (int i = 0; i < 4; ++i) {
        const double left = wordWidth + spacing + i * (kDot + spacing);
        // The dots join the path after the word has been scaled, so they stay round and 3 pixels
        // wide, resting on the scaled baseline.
        text.addEllipse(QRectF(left, baseline * scale - kDot, kDot, kDot));
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillPath(text.translated(kSearchingInk.topLeft()), kPanelNavy);
    painter.restore();
}

void TBackgroundArt::PaintCriteriaBoxes(QPainter& painter) const {
    const QFont font = fonts_.Sans(17, QFont::Bold);
    for (std::size_t i = 0; i < kCriteriaBoxes.size(); ++i) {
        const QRectF box = kCriteriaBoxes[i];
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.fillRect(box, kCriteriaEdge);
        painter.fillRect(box.adjusted(1, 1, -1, -1), kCriteriaBlue);
        painter.restore();
        // The index starts at 0 and the printed number at 1.
        const QString text = QStringLiteral("CRITERIA %1 MET").arg(i + 1);
        DrawTextFromLeft(painter, font, text, kCriteriaTextLeft, box.center().y() + 1, QColor(0, 0x2A, 0x4A, 140));
        DrawTextFromLeft(painter, font, text, kCriteriaTextLeft, box.center().y(), kWhite);
    }
}

void TBackgroundArt::PaintSignalBox(QPainter& painter) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(kSignalBox, kSignalEdge);
    const QRectF inside = kSignalBox.adjusted(1, 1, -1, -1);
    // The shade spans the inner rectangle, so both end colours are reached inside the 1-pixel
    // edge.
    painter.fillRect(inside, VerticalShade(inside, kSignalTop, kSignalBottom));
    painter.restore();
}

} // namespace varnolite::assetgen
