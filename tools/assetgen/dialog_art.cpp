// The password dialog's picture: a blue world map, a hand reaching up to glowing points and rows of binary digits.
#include "tools/assetgen/dialog_art.h"

#include "tools/assetgen/font_library.h"
#include "tools/assetgen/image_encoding.h"
#include "tools/assetgen/paint_kit.h"
#include "tools/assetgen/reaching_hand.h"
#include "tools/assetgen/seeded_random.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace varnolite::assetgen {

namespace {

constexpr int kWidth = 723;
constexpr int kHeight = 480;
constexpr int kJpegQuality = 92;

// The map spans the full width; 360 degrees of longitude from 170 W, from 84 N downwards.
constexpr double kMapWest = -170;
constexpr double kMapNorth = 84;
constexpr double kPixelsPerDegree = kWidth / 360.0;
constexpr double kMapTop = 14;
constexpr int kDotPitch = 6;

// The dialog's label, edit box and buttons lie over this rectangle.
const QRectF kControlArea = PixelSpan(264, 381, 481, 460);

const QPointF kHandWrist(150, 436);
constexpr double kHandLean = 20;
constexpr double kHandScale = 1.2;

const QColor kDeepNavy(0x02, 0x0A, 0x1E);
const QColor kMidBlue(0x08, 0x2A, 0x66);
const QColor kDotBlue(0x4A, 0xAE, 0xFF);
const QColor kGlowCyan(0x6F, 0xD6, 0xFF);

// Trading centres the network joins, as longitude and latitude.
const std::array<std::pair<double, double>, 12> kCities = {{
    {-74.0, 40.7},  // New York
    {-87.6, 41.9},  // Chicago
    {-46.6, -23.5}, // Sao Paulo
    {-0.1, 51.5},   // London
    {8.7, 50.1},    // Frankfurt
    {37.6, 55.8},   // Moscow
    {55.3, 25.2},   // Dubai
    {72.9, 19.1},   // Mumbai
    {103.8, 1.4},   // Singapore
    {114.2, 22.3},  // Hong Kong
    {139.7, 35.7},  // Tokyo
    {151.2, -33.9}, // Sydney
}};
// Pairs of city indices joined by an arc, and the cities the touched point reaches.
const std::array<std::pair<int, int>, 11> kLinks = {{
    {0, 1},
    {0, 3},
    {0, 2},
    {3, 4},
    {4, 5},
    {4, 6},
    {6, 7},
    {7, 8},
    {8, 9},
    {9, 10},
    {8, 11},
}};
const std::array<int, 3> kTouchedLinks = {0, 2, 3};

QPainterPath Arc(const QPointF& from, const QPointF& to) {
    const QPointF middle = (from + to) / 2;
    const double span = std::hypot(to.x() - from.x(), to.y() - from.y());
    QPainterPath path(from);
    path.quadTo(middle - QPointF(0, span * 0.28), to);
    return path;
}

} // namespace

TDialogArt::TDialogArt(const TFontLibrary& fonts)
    : fonts_(fonts), map_(0, kMapTop, kMapWest, kMapNorth, kPixelsPerDegree) {}

QByteArray TDialogArt::Encode() const {
    return EncodeBaselineJpeg(Render(), kJpegQuality);
}

QImage TDialogArt::Render() const {
    QImage image = Canvas(kWidth, kHeight, kDeepNavy);
    PaintBackdrop(image);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintMapDots(painter);
        PaintBinaryRows(painter);
    }
    const TReachingHand hand(kHandWrist, kHandLean, kHandScale);
    PaintNetwork(image, hand.Fingertip() + QPointF(0, -6));
    PaintHand(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QuietControlArea(painter);
    painter.end();
    return image;
}

// Deep navy at the edges, a lighter blue haze behind the map's middle.
void TDialogArt::PaintBackdrop(QImage& image) {
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(0x03, 0x10, 0x30));
    sky.setColorAt(0.45, kMidBlue);
    sky.setColorAt(1.0, QColor(0x02, 0x0C, 0x26));
    painter.fillRect(image.rect(), sky);
    QRadialGradient haze(QPointF(kWidth * 0.55, kHeight * 0.36), kWidth * 0.55);
    haze.setColorAt(0.0, QColor(0x1A, 0x6A, 0xC8, 150));
    haze.setColorAt(1.0, QColor(0x1A, 0x6A, 0xC8, 0));
    painter.fillRect(image.rect(), haze);
}

// The land as a grid of small glowing dots over a faint blurred silhouette.
void TDialogArt::PaintMapDots(QPainter& painter) const {
    QImage silhouette(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    silhouette.fill(Qt::transparent);
    {
        QPainter layer(&silhouette);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.fillPath(map_.Land(), QColor(0x2C, 0x8C, 0xF0, 70));
    }
    painter.drawImage(0, 0, Blurred(silhouette, 3));
    painter.setPen(Qt::NoPen);
    for (int y = kDotPitch / 2; y < kHeight; y += kDotPitch) {
        for (int x = kDotPitch / 2; x < kWidth; x += kDotPitch) {
            const QPointF centre(x + 0.5, y + 0.5);
            if (!map_.Land().contains(centre)) {
                continue;
            }
            // Brighter towards the upper middle, fading towards the bottom of the picture.
            const double fade = std::clamp(1.25 - centre.y() / 320.0, 0.25, 1.0);
            QColor dot = kDotBlue;
            dot.setAlphaF(static_cast<float>(0.85 * fade));
            painter.setBrush(dot);
            painter.drawEllipse(centre, 1.5, 1.5);
        }
    }
}

// Rows of ones and zeros in the lower right, fading in from the left and flickering in brightness.
void TDialogArt::PaintBinaryRows(QPainter& painter) const {
    TSeededRandom random(0xB17A5EEDULL);
    const QFont font = fonts_.Mono(12, false);
    painter.setFont(font);
    constexpr double kLeft = 500;
    constexpr double kPitch = 9.5;
    for (int row = 0; row < 10; ++row) {
        const double baseline = 318 + row * 16.0;
        for (double x = kLeft + (row % 2) * 4.0; x < kWidth; x += kPitch) {
            const double fadeIn = std::clamp((x - kLeft) / 90.0, 0.0, 1.0);
            QColor digit = kGlowCyan;
            digit.setAlphaF(static_cast<float>(fadeIn * random.Uniform(0.12, 0.7)));
            painter.setPen(digit);
            painter.drawText(QPointF(x, baseline), random.Chance(0.5) ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
}

// Arcs between the trading centres and from the touched point, with glowing nodes; drawn sharp over their own glow.
void TDialogArt::PaintNetwork(QImage& image, const QPointF& touchPoint) const {
    QImage lines(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    lines.fill(Qt::transparent);
    {
        QPainter layer(&lines);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.setBrush(Qt::NoBrush);
        layer.setPen(QPen(QColor(0x8F, 0xE0, 0xFF, 170), 1.1));
        for (const auto& [from, to] : kLinks) {
            const auto [fromLon, fromLat] = kCities[static_cast<std::size_t>(from)];
            const auto [toLon, toLat] = kCities[static_cast<std::size_t>(to)];
            layer.drawPath(Arc(map_.Project(fromLon, fromLat), map_.Project(toLon, toLat)));
        }
        layer.setPen(QPen(QColor(0xB8, 0xEC, 0xFF, 220), 1.4));
        for (const int city : kTouchedLinks) {
            const auto [lon, lat] = kCities[static_cast<std::size_t>(city)];
            layer.drawPath(Arc(touchPoint, map_.Project(lon, lat)));
        }
        for (const auto& [lon, lat] : kCities) {
            PaintGlowPoint(layer, map_.Project(lon, lat), 2.6, 9, kGlowCyan);
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.drawImage(0, 0, Blurred(lines, 3));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, lines);

    // The touched point: a bright star with rings spreading from it.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    PaintGlowPoint(painter, touchPoint, 7, 42, kGlowCyan);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(Qt::NoBrush);
    for (int ring = 1; ring <= 3; ++ring) {
        painter.setPen(QPen(QColor(0x9F, 0xE4, 0xFF, 150 - ring * 40), 1.0));
        painter.drawEllipse(touchPoint, ring * 11.0, ring * 11.0 * 0.42);
    }
}

// A translucent hand of light: blue body, fine dots inside, a bright rim and a soft outer glow.
void TDialogArt::PaintHand(QImage& image) {
    const TReachingHand hand(kHandWrist, kHandLean, kHandScale);
    const QPainterPath outline = hand.Outline();
    const QRectF bounds = outline.boundingRect();

    QImage rim(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    rim.fill(Qt::transparent);
    {
        QPainter layer(&rim);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.setPen(QPen(QColor(0x7F, 0xDA, 0xFF, 230), 2.0));
        layer.setBrush(Qt::NoBrush);
        layer.drawPath(outline);
        layer.setPen(QPen(QColor(0x9F, 0xE4, 0xFF, 120), 1.2, Qt::SolidLine, Qt::RoundCap));
        layer.drawPath(hand.Creases());
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(QPointF(0, bounds.top()), QPointF(0, kHeight));
    body.setColorAt(0.0, QColor(0x5C, 0xC0, 0xFF, 150));
    body.setColorAt(0.55, QColor(0x1D, 0x6C, 0xD0, 120));
    body.setColorAt(1.0, QColor(0x0A, 0x2A, 0x66, 40));
    painter.fillPath(outline, body);

    painter.save();
    painter.setClipPath(outline);
    painter.setPen(Qt::NoPen);
    for (int y = static_cast<int>(bounds.top()); y < kHeight; y += 4) {
        for (int x = static_cast<int>(bounds.left()) + (y / 4 % 2) * 2; x < bounds.right(); x += 4) {
            const double fade = std::clamp(1.0 - (y - bounds.top()) / (kHeight - bounds.top()), 0.15, 1.0);
            painter.setBrush(QColor(0xC8, 0xF0, 0xFF, static_cast<int>(60 * fade)));
            painter.drawEllipse(QPointF(x + 0.5, y + 0.5), 0.7, 0.7);
        }
    }
    painter.restore();

    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.drawImage(0, 0, Blurred(rim, 4));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, rim);
}

// Dims the lower middle so the cream label and the controls read clearly over it.
void TDialogArt::QuietControlArea(QPainter& painter) {
    QRadialGradient shade(kControlArea.center(), kControlArea.width() * 0.85);
    shade.setColorAt(0.0, QColor(0x01, 0x08, 0x1A, 170));
    shade.setColorAt(0.6, QColor(0x01, 0x08, 0x1A, 110));
    shade.setColorAt(1.0, QColor(0x01, 0x08, 0x1A, 0));
    painter.fillRect(QRectF(0, 0, kWidth, kHeight), shade);
}

} // namespace varnolite::assetgen
