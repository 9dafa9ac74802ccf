// The chart picture: a dark price chart with a dotted grid, green price bars, two moving averages and a magnifier.
#include "tools/assetgen/chart_art.h"

#include "tools/assetgen/image_encoding.h"
#include "tools/assetgen/paint_kit.h"
#include "tools/assetgen/seeded_random.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnolite::assetgen {

namespace {
constexpr int kWidth = 378;
constexpr int kHeight = 278;
// The last bar stands at 5.5 + 61 * 6 = 371.5 and its close tick ends at 374, inside the 378-pixel
// width. More bars or a wider pitch would run off the picture.
constexpr int kBarCount = 62;
constexpr double kBarPitch = 6.0;
// The half pixel puts a 1-pixel stem in the middle of a column, and a whole-number pitch keeps the
// later stems there too.
constexpr double kFirstBarX = 5.5;
constexpr double kChartTop = 30.0;
constexpr double kChartBottom = 250.0;
// A fixed seed repeats the same walk on each run; another value gives a different chart.
constexpr std::uint64_t kPriceSeed = 0x5EED0C4A27ULL;

const QColor kGridDot(0x3A, 0x46, 0x52);
const QColor kBarGreen(0x2E, 0xE0, 0x5A);
const QColor kAveragePink(0xFF, 0x4F, 0xB8);
const QColor kAverageBlue(0x2F, 0x8C, 0xFF);

const QPointF kLensCentre(82.0, 92.0);
constexpr double kLensRadius = 50.0;
constexpr double kRimWidth = 8.0;
// The 50-pixel glass shows a circle of the chart 50 / 1.6 = 31.25 pixels in radius.
constexpr double kMagnification = 1.6;
} // namespace

QByteArray TChartArt::Encode() const {
    return EncodeOpaquePng(Render());
}

QImage TChartArt::Render() const {
    QImage chart = Plot(PriceBars());
    // The magnifier draws onto the copy and reads from the untouched plot, so neither its handle
    // nor its rim can appear in the glass.
    QImage image = chart.copy();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Smooths the enlarged chart in the lens, which would otherwise show blocky pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PaintMagnifier(painter, chart);
    painter.end();
    return image;
}

// A random walk that drifts, falls steeply and then climbs in waves, scaled into the chart's height.
std::vector<TChartArt::TBar> TChartArt::PriceBars() {
    // One random stream feeds three draws per bar: the price step, the high and the low. Adding,
    // dropping or reordering a draw changes the bars that follow.
    TSeededRandom random(kPriceSeed);
    std::vector<TBar> bars;
    double price = 0.0;
    for (int i = 0; i < kBarCount; ++i) {
        const double phase = static_cast<double>(i) / kBarCount;
        const double fall = i < 10 ? -0.8 : -4.4;
        // Before the random part, ten bars lose 0.8 each and fourteen lose 4.4, about 70 in all.
        // From bar 24 the drift swings between -0.6 and 4.6 with a period of 31 bars, so the climb
        // comes in waves.
        const double drift = i < 24 ? fall : 2.0 + 2.6 * std::sin(phase * 4.0 * std::numbers::pi);
        // Each bar opens at the close of the one before, so there are no gaps between bars.
        const double open = price;
        price += drift + random.Uniform(-4.0, 4.0);
        // The high clears both open and close by at least 0.5, and the low does the same below, so
        // the price range used as a divisor later cannot be zero.
        const double high = std::max(open, price) + random.Uniform(0.5, 4.0);
        const double low = std::min(open, price) - random.Uniform(0.5, 4.0);
        bars.push_back({open, high, low, price});
    }
    double minimum = bars.front().Low;
    double maximum = bars.front().High;
    for (const TBar& bar : bars) {
        minimum = std::min(minimum, bar.Low);
        maximum = std::max(maximum, bar.High);
    }
    // Image y grows downwards, so the scale is flipped: the highest price maps to 30, the lowest
    // to 250 and one halfway between to 140.
    const auto toY = [&](double value) {
        return kChartBottom - (value - minimum) / (maximum - minimum) * (kChartBottom - kChartTop);
    };
    for (TBar& bar : bars) {
        // From here on the fields hold pixel rows, not prices, and High is numerically smaller
        // than Low.
        bar = {toY(bar.Open), toY(bar.High), toY(bar.Low), toY(bar.Close)};
    }
    return bars;
}

QImage TChartArt::Plot(const std::vector<TBar>& bars) {
    QImage image = Canvas(kWidth, kHeight, Qt::black);
    QPainter painter(&image);
    PaintGrid(painter);
    PaintBars(painter, bars);
    // Smoothing is switched on only after the grid and bars, which are meant to stay on whole
    // pixels; the sloping averages need it.
    painter.setRenderHint(QPainter::Antialiasing);
    PaintAverage(painter, bars, 14, kAverageBlue);
    PaintAverage(painter, bars, 5, kAveragePink);
    painter.end();
    return image;
}

void TChartArt::PaintGrid(QPainter& painter) {
    // Nine dotted columns, at x 20 to 356, with a dot on each third pixel.
    for (int x = 20; x < kWidth; x += 42) {
        for (int y = 1; y < kHeight; y += 3) {
            painter.fillRect(x, y, 1, 1, kGridDot);
        }
    }
    // Seven dotted rows, at y 18 to 258.
    for (int y = 18; y < kHeight; y += 40) {
        for (int x = 1; x < kWidth; x += 3) {
            painter.fillRect(x, y, 1, 1, kGridDot);
        }
    }
}

// Open-high-low-close bars on whole pixels: a stem with the open tick on the left and the close tick on the right.
void TChartArt::PaintBars(QPainter& painter, const std::vector<TBar>& bars) {
    painter.setPen(QPen(kBarGreen, 1.0, Qt::SolidLine, Qt::FlatCap));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const TBar& bar = bars[i];
        const double x = kFirstBarX + static_cast<double>(i) * kBarPitch;
        const double high = std::round(bar.High);
        const double low = std::round(bar.Low);
        const double open = std::round(bar.Open) + 0.5;
        const double close = std::round(bar.Close) + 0.5;
        // The flat cap adds nothing past the end point, so the extra 1 is what includes the low's
        // own row: a high of 30 and a low of 40 cover rows 30 to 40.
        painter.drawLine(QPointF(x, high), QPointF(x, low + 1));
        painter.drawLine(QPointF(x - 2.5, open), QPointF(x, open));
        painter.drawLine(QPointF(x, close), QPointF(x + 2.5, close));
    }
}

// Keeps a running sum over the last closes. These are already pixel rows, which gives the same
// line as averaging prices first, since the mapping is linear. The period must be at least 1, or
// the count would be zero.
void TChartArt::PaintAverage(QPainter& painter, const std::vector<TBar>& bars, int period, const QColor& colour) {
    QPainterPath line;
    double sum = 0.0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        sum += bars[i].Close;
        // With period 5, bar 5 adds its own close and drops that of bar 0, leaving bars 1 to 5.
        if (i >= static_cast<std::size_t>(period)) {
            sum -= bars[i - static_cast<std::size_t>(period)].Close;
        }
        // Early points average the bars so far, such as three at index 2, so the line begins at
        // the first bar.
        const double count = static_cast<double>(std::min<std::size_t>(i + 1, static_cast<std::size_t>(period)));
        const QPointF point(kFirstBarX + static_cast<double>(i) * kBarPitch, sum / count);
        if (i == 0) {
            line.moveTo(point);
        } else {
            line.lineTo(point);
        }
    }
    painter.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
}

void TChartArt::PaintMagnifier(QPainter& painter, const QImage& chart) {
    // The handle first, so the rim covers its inner end.
    const double angle = std::numbers::pi / 4;
    const QPointF direction(std::cos(angle), std::sin(angle));
    // Starts 52 pixels from the lens centre. The rim covers 50 to 58, so the first 6 pixels of the
    // collar are hidden under it.
    const QPointF handleStart = kLensCentre + direction * (kLensRadius + kRimWidth / 2 - 2);
    const QPointF handleEnd = kLensCentre + direction * (kLensRadius + 66);
    // The gradient runs at right angles to the 45-degree handle, so the shading goes across it.
    // Its length of about 20 pixels spans both the 13-pixel collar and the 17-pixel grip.
    QLinearGradient handleShade(handleStart + QPointF(-7, 7), handleStart + QPointF(7, -7));
    handleShade.setColorAt(0.0, QColor(0x1A, 0x1D, 0x22));
    handleShade.setColorAt(0.45, QColor(0x5A, 0x62, 0x6C));
    handleShade.setColorAt(1.0, QColor(0x22, 0x26, 0x2C));
    QLinearGradient collar(handleStart + QPointF(-7, 7), handleStart + QPointF(7, -7));
    collar.setColorAt(0.0, QColor(0x6B, 0x74, 0x7E));
    collar.setColorAt(0.45, QColor(0xE4, 0xE9, 0xEE));
    collar.setColorAt(1.0, QColor(0x80, 0x89, 0x93));
    painter.setPen(QPen(QBrush(collar), 13, Qt::SolidLine, Qt::FlatCap));
    QLinearGradient gripShade = handleShade;
    gripShade.setStart(handleEnd + QPointF(-7, 7));
    gripShade.setFinalStop(handleEnd + QPointF(7, -7));
    painter.drawLine(handleStart, handleStart + direction * 16);
    painter.setPen(QPen(QBrush(gripShade), 17, Qt::SolidLine, Qt::RoundCap));
    // The grip's round cap reaches back 8.5 pixels, to 13.5 along the handle, and so overlaps the
    // collar that ends at 16; no gap shows between them.
    painter.drawLine(handleStart + direction * 22, handleEnd);

    // The glass: the chart beneath, magnified about the lens centre, with a cool tint.
    QPainterPath glass;
    glass.addEllipse(kLensCentre, kLensRadius, kLensRadius);
    painter.save();
    // The clip is set before the magnifying transform, so the glass keeps its 50-pixel radius
    // instead of growing with the picture.
    painter.setClipPath(glass);
    // Shifting to the centre, scaling and shifting back keeps the centre fixed: the chart point
    // (92, 92) appears at (98, 92).
    painter.translate(kLensCentre);
    painter.scale(kMagnification, kMagnification);
    painter.translate(-kLensCentre);
    painter.drawImage(0, 0, chart);
    painter.restore();
    QRadialGradient tint(kLensCentre, kLensRadius);
    tint.setColorAt(0.0, QColor(0x9C, 0xD6, 0xFF, 18));
    tint.setColorAt(0.85, QColor(0x9C, 0xD6, 0xFF, 34));
    tint.setColorAt(1.0, QColor(0xC8, 0xE8, 0xFF, 90));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawPath(glass);

    // A reflection across the upper left of the glass.
    QPainterPath reflection;
    reflection.addEllipse(kLensCentre + QPointF(-kLensRadius * 0.62, -kLensRadius * 0.78), kLensRadius * 0.95,
                          kLensRadius * 0.62);
    // The ellipse reaches beyond the lens, so only the part over the glass is kept.
    reflection = reflection.intersected(glass);
    QLinearGradient shine(kLensCentre + QPointF(-kLensRadius, -kLensRadius), kLensCentre);
    shine.setColorAt(0.0, QColor(255, 255, 255, 120));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillPath(reflection, shine);

    // The rim: brushed metal, lit from the upper left.
    QLinearGradient metal(kLensCentre + QPointF(-kLensRadius, -kLensRadius),
                          kLensCentre + QPointF(kLensRadius, kLensRadius));
    metal.setColorAt(0.0, QColor(0xF4, 0xF7, 0xFA));
    metal.setColorAt(0.45, QColor(0xA7, 0xB0, 0xBA));
    metal.setColorAt(0.75, QColor(0x6B, 0x74, 0x7E));
    metal.setColorAt(1.0, QColor(0xC9, 0xD0, 0xD7));
    painter.setPen(QPen(QBrush(metal), kRimWidth));
    painter.setBrush(Qt::NoBrush);
    // A circle of radius 54 drawn 8 wide covers 50 to 58, so the rim starts exactly where the
    // glass ends.
    painter.drawEllipse(kLensCentre, kLensRadius + kRimWidth / 2, kLensRadius + kRimWidth / 2);
    painter.setPen(QPen(QColor(0x30, 0x36, 0x3C), 1.0));
    // The two thin outlines cover radii 58 to 59 and 49 to 50, bordering the rim on both sides.
    painter.drawEllipse(kLensCentre, kLensRadius + kRimWidth + 0.5, kLensRadius + kRimWidth + 0.5);
    painter.drawEllipse(kLensCentre, kLensRadius - 0.5, kLensRadius - 0.5);
}

} // namespace varnolite::assetgen
