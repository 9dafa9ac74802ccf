// Drawing helpers shared by the pictures: pixel rectangles, exact gradients, placed text, blur and glow.
#include "tools/assetgen/paint_kit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace varnolite::assetgen {

namespace {

// One box-blur pass along rows (horizontal) or columns of a premultiplied ARGB32 image, in place.
void BoxPass(QImage& image, int radius, bool horizontal) {
    const int length = horizontal ? image.width() : image.height();
    const int lines = horizontal ? image.height() : image.width();
    const int window = 2 * radius + 1;
    // A copy of the line as it was before this pass. The window still needs pixels to the left of
    // i after they have been overwritten, so summing from the image itself would blur blurred
    // values.
    std::vector<QRgb> source(static_cast<std::size_t>(length));
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](int i) -> QRgb& {
            const int x = horizontal ? i : line;
            const int y = horizontal ? line : i;
            return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
        };
        for (int i = 0; i < length; ++i) {
            source[static_cast<std::size_t>(i)] = pixel(i);
        }
        int sum[4] = {0, 0, 0, 0};
        // Positions outside the line add nothing, yet the divisor stays the full window. This is
        // what makes the edges fade to transparent, and it lets the loops below run past both
        // ends.
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length) {
                return;
            }
            const QRgb value = source[static_cast<std::size_t>(i)];
            sum[0] += sign * qAlpha(value);
            sum[1] += sign * qRed(value);
            sum[2] += sign * qGreen(value);
            sum[3] += sign * qBlue(value);
        };
        // Fills the window for i = 0 except for its rightmost pixel, which the main loop adds
        // first. With radius 1 this adds positions -1 and 0; the loop then adds 1, writes pixel 0
        // and drops -1.
        for (int i = -radius; i < radius; ++i) {
            add(i, 1);
        }
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            // Adding radius, which is half the window rounded down, rounds to the nearest value:
            // with radius 1 a sum of 5 gives (5 + 1) / 3 = 2. Colour and alpha are rounded alike,
            // so no colour channel ends up above its alpha and the pixel stays validly
            // premultiplied.
            pixel(i) = qRgba((sum[1] + radius) / window, (sum[2] + radius) / window, (sum[3] + radius) / window,
                             (sum[0] + radius) / window);
            add(i - radius, -1);
        }
    }
}

} // namespace

QRectF PixelSpan(int left, int top, int right, int bottom) {
    // The + 1 is there because both end pixels belong to the span: left 10 and right 19 give a
    // width of 10.
    return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
            static_cast<double>(bottom - top + 1)};
}

QImage Canvas(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    // The cast truncates, so 0.5 is added to round to the nearest value: halfway between 0 and 255
    // gives 128. This holds for t from 0 to 1, where the result cannot be negative.
    const auto channel = [t](int from, int to) { return static_cast<int>(from + (to - from) * t + 0.5); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

// The x coordinates play no part, as both gradient points share x = 0. A span with top 0 and
// height 10 puts the end colours at y = 0.5 and y = 9.5.
QLinearGradient VerticalShade(const QRectF& span, const QColor& top, const QColor& bottom) {
    // Pixel centres of the first and last rows, so those rows take the end colours without blending.
    QLinearGradient gradient(QPointF(0.0, span.top() + 0.5), QPointF(0.0, span.bottom() - 0.5));
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    return gradient;
}

void DrawTextFromLeft(QPainter& painter, const QFont& font, const QString& text, double inkLeft, double centreY,
                      const QColor& colour) {
    // Drawn as outlines so the ink starts exactly at inkLeft; the baseline sits on a whole pixel and centres the
    // capitals, so texts with and without descenders line up alike.
    QPainterPath path;
    path.addText(0.0, 0.0, font, text);
    // Text grows upward from its baseline, so half the capital height goes below the centre:
    // centreY 20 with capitals 11 high gives 25.5, rounded to 26.
    const double baseline = std::round(centreY + QFontMetricsF(font).capHeight() / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Subtracting the path's own left edge cancels the blank space before the first glyph.
    // Vertically the path was built around baseline 0, so moving it by the baseline is enough.
    painter.fillPath(path.translated(inkLeft - path.boundingRect().left(), baseline), colour);
    painter.restore();
}

QPainterPath InkPath(const QFont& font, const QString& text) {
    QPainterPath path;
    path.addText(0.0, 0.0, font, text);
    const QRectF ink = path.boundingRect();
    // The top is taken from this text's own ink, not from its baseline, so two texts with
    // different tallest letters do not share a baseline when placed at the same height.
    return path.translated(-ink.left(), -ink.top());
}

QImage Blurred(const QImage& source, int radius) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each pass spreads a pixel by radius in both directions, so the blur reaches at most 3 *
    // radius pixels. With radius 1, a shape needs 3 free pixels around it to avoid being cut off
    // at the image's edge.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(image, radius, true);
        BoxPass(image, radius, false);
    }
    return image;
}

void PaintGlowPoint(QPainter& painter, const QPointF& centre, double coreRadius, double haloRadius,
                    const QColor& colour) {
    QRadialGradient halo(centre, haloRadius);
    QColor inner = colour;
    inner.setAlphaF(0.55f);
    QColor outer = colour;
    // Red, green and blue stay those of the colour, so mixing inner with outer below changes only
    // the alpha.
    outer.setAlpha(0);
    halo.setColorAt(0.0, inner);
    // The middle stop follows the core's size: radii 4 and 20 put it at 4 / 20 * 1.5 = 0.3. The
    // cap of 0.95 keeps it inside the outer stop when the core is nearly as large as the halo.
    halo.setColorAt(std::min(0.95, coreRadius / haloRadius * 1.5), Mix(inner, outer, 0.45));
    halo.setColorAt(1.0, outer);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, haloRadius, haloRadius);
    QRadialGradient core(centre, coreRadius);
    core.setColorAt(0.0, QColor(255, 255, 255));
    core.setColorAt(0.5, Mix(QColor(255, 255, 255), colour, 0.35));
    QColor rim = colour;
    rim.setAlpha(0);
    core.setColorAt(1.0, rim);
    // Painted after the halo so that the white centre lies on top of it.
    painter.setBrush(core);
    painter.drawEllipse(centre, coreRadius, coreRadius);
    painter.restore();
}

} // namespace varnolite::assetgen
