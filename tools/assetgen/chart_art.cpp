// The chart picture: a dark price chart with a dotted grid, green price bars, two moving averages and a magnifier.
#include "chart_art.h"

#include "image_encoding.h"
#include "paint_kit.h"
#include "seeded_random.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnolite::assetgen {

namespace {
constexpr int width = 378;
constexpr int height = 278;
constexpr int barCount = 62;
constexpr double barPitch = 6.0;
constexpr double firstBarX = 5.5;
constexpr double chartTop = 30.0;
constexpr double chartBottom = 250.0;
constexpr std::uint64_t priceSeed = 0x5EED0C4A27ULL;

const QColor gridDot(0x3A, 0x46, 0x52);
const QColor barGreen(0x2E, 0xE0, 0x5A);
const QColor averagePink(0xFF, 0x4F, 0xB8);
const QColor averageBlue(0x2F, 0x8C, 0xFF);

const QPointF lensCentre(82.0, 92.0);
constexpr double lensRadius = 50.0;
constexpr double rimWidth = 8.0;
constexpr double magnification = 1.6;
} // namespace

QByteArray ChartArt::encode() const {
    return encodeOpaquePng(render());
}

QImage ChartArt::render() const {
    QImage chart = plot(priceBars());
    QImage image = chart.copy();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintMagnifier(painter, chart);
    painter.end();
    return image;
}

// A random walk that drifts, falls steeply and then climbs in waves, scaled into the chart's height.
std::vector<ChartArt::Bar> ChartArt::priceBars() {
    SeededRandom random(priceSeed);
    std::vector<Bar> bars;
    double price = 0.0;
    for (int i = 0; i < barCount; ++i) {
        const double phase = static_cast<double>(i) / barCount;
        const double fall = i < 10 ? -0.8 : -4.4;
        const double drift = i < 24 ? fall : 2.0 + 2.6 * std::sin(phase * 4.0 * std::numbers::pi);
        const double open = price;
        price += drift + random.uniform(-4.0, 4.0);
        const double high = std::max(open, price) + random.uniform(0.5, 4.0);
        const double low = std::min(open, price) - random.uniform(0.5, 4.0);
        bars.push_back({open, high, low, price});
    }
    double minimum = bars.front().low;
    double maximum = bars.front().high;
    for (const Bar& bar : bars) {
        minimum = std::min(minimum, bar.low);
        maximum = std::max(maximum, bar.high);
    }
    const auto toY = [&](double value) {
        return chartBottom - (value - minimum) / (maximum - minimum) * (chartBottom - chartTop);
    };
    for (Bar& bar : bars) {
        bar = {toY(bar.open), toY(bar.high), toY(bar.low), toY(bar.close)};
    }
    return bars;
}

QImage ChartArt::plot(const std::vector<Bar>& bars) {
    QImage image = canvas(width, height, Qt::black);
    QPainter painter(&image);
    paintGrid(painter);
    paintBars(painter, bars);
    painter.setRenderHint(QPainter::Antialiasing);
    paintAverage(painter, bars, 14, averageBlue);
    paintAverage(painter, bars, 5, averagePink);
    painter.end();
    return image;
}

void ChartArt::paintGrid(QPainter& painter) {
    for (int x = 20; x < width; x += 42) {
        for (int y = 1; y < height; y += 3) {
            painter.fillRect(x, y, 1, 1, gridDot);
        }
    }
    for (int y = 18; y < height; y += 40) {
        for (int x = 1; x < width; x += 3) {
            painter.fillRect(x, y, 1, 1, gridDot);
        }
    }
}

// Open-high-low-close bars on whole pixels: a stem with the open tick on the left and the close tick on the right.
void ChartArt::paintBars(QPainter& painter, const std::vector<Bar>& bars) {
    painter.setPen(QPen(barGreen, 1.0, Qt::SolidLine, Qt::FlatCap));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        const double x = firstBarX + static_cast<double>(i) * barPitch;
        const double high = std::round(bar.high);
        const double low = std::round(bar.low);
        const double open = std::round(bar.open) + 0.5;
        const double close = std::round(bar.close) + 0.5;
        painter.drawLine(QPointF(x, high), QPointF(x, low + 1));
        painter.drawLine(QPointF(x - 2.5, open), QPointF(x, open));
        painter.drawLine(QPointF(x, close), QPointF(x + 2.5, close));
    }
}

void ChartArt::paintAverage(QPainter& painter, const std::vector<Bar>& bars, int period, const QColor& colour) {
    QPainterPath line;
    double sum = 0.0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        sum += bars[i].close;
        if (i >= static_cast<std::size_t>(period)) {
            sum -= bars[i - static_cast<std::size_t>(period)].close;
        }
        const double count = static_cast<double>(std::min<std::size_t>(i + 1, static_cast<std::size_t>(period)));
        const QPointF point(firstBarX + static_cast<double>(i) * barPitch, sum / count);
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

void ChartArt::paintMagnifier(QPainter& painter, const QImage& chart) {
    // The handle first, so the rim covers its inner end.
    const double angle = std::numbers::pi / 4;
    const QPointF direction(std::cos(angle), std::sin(angle));
    const QPointF handleStart = lensCentre + direction * (lensRadius + rimWidth / 2 - 2);
    const QPointF handleEnd = lensCentre + direction * (lensRadius + 66);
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
    painter.drawLine(handleStart + direction * 22, handleEnd);

    // The glass: the chart beneath, magnified about the lens centre, with a cool tint.
    QPainterPath glass;
    glass.addEllipse(lensCentre, lensRadius, lensRadius);
    painter.save();
    painter.setClipPath(glass);
    painter.translate(lensCentre);
    painter.scale(magnification, magnification);
    painter.translate(-lensCentre);
    painter.drawImage(0, 0, chart);
    painter.restore();
    QRadialGradient tint(lensCentre, lensRadius);
    tint.setColorAt(0.0, QColor(0x9C, 0xD6, 0xFF, 18));
    tint.setColorAt(0.85, QColor(0x9C, 0xD6, 0xFF, 34));
    tint.setColorAt(1.0, QColor(0xC8, 0xE8, 0xFF, 90));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawPath(glass);

    // A reflection across the upper left of the glass.
    QPainterPath reflection;
    reflection.addEllipse(lensCentre + QPointF(-lensRadius * 0.62, -lensRadius * 0.78), lensRadius * 0.95,
                          lensRadius * 0.62);
    reflection = reflection.intersected(glass);
    QLinearGradient shine(lensCentre + QPointF(-lensRadius, -lensRadius), lensCentre);
    shine.setColorAt(0.0, QColor(255, 255, 255, 120));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillPath(reflection, shine);

    // The rim: brushed metal, lit from the upper left.
    QLinearGradient metal(lensCentre + QPointF(-lensRadius, -lensRadius), lensCentre + QPointF(lensRadius, lensRadius));
    metal.setColorAt(0.0, QColor(0xF4, 0xF7, 0xFA));
    metal.setColorAt(0.45, QColor(0xA7, 0xB0, 0xBA));
    metal.setColorAt(0.75, QColor(0x6B, 0x74, 0x7E));
    metal.setColorAt(1.0, QColor(0xC9, 0xD0, 0xD7));
    painter.setPen(QPen(QBrush(metal), rimWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(lensCentre, lensRadius + rimWidth / 2, lensRadius + rimWidth / 2);
    painter.setPen(QPen(QColor(0x30, 0x36, 0x3C), 1.0));
    painter.drawEllipse(lensCentre, lensRadius + rimWidth + 0.5, lensRadius + rimWidth + 0.5);
    painter.drawEllipse(lensCentre, lensRadius - 0.5, lensRadius - 0.5);
}

} // namespace varnolite::assetgen
