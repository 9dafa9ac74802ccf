// Shares of colour kinds within a rectangle of a picture, the common ground of the suite's pixel readings.
#include "tests/e2e/colour_census.h"

#include <QColor>

namespace {

// The weights add up to 1000, so the result stays within 0 to 255, with the fraction cut off: pure
// green gives 255 * 587 / 1000 = 149.
int Luma(QRgb pixel) {
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

} // namespace

TColourCensus TColourCensus::Of(const QImage& image, const QRect& area) {
    TColourCensus census;
    // An empty or partly outside rectangle leaves every share at zero and Inside false, which also
    // keeps the division below from meeting a zero area.
    if (area.isEmpty() || !image.rect().contains(area)) {
        return census;
    }
    census.Inside = true;
    int green = 0, red = 0, dark = 0, bright = 0, ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            // The kinds overlap, so the shares need not add up to 1: pure red has luma 76 and
            // counts as both red and ink, but not as dark.
            green += g > r + 40 && g > b + 20 ? 1 : 0;
            red += r > g + 60 && r > b + 40 ? 1 : 0;
            dark += Luma(pixel) < 60 ? 1 : 0;
            bright += Luma(pixel) > 200 ? 1 : 0;
            ink += Luma(pixel) < 180 ? 1 : 0;
        }
    }
    const double all = static_cast<double>(area.width()) * area.height();
    census.Green = green / all;
    census.Red = red / all;
    census.Dark = dark / all;
    census.Bright = bright / all;
    census.Ink = ink / all;
    return census;
}

QString TColourCensus::Text() const {
    if (!Inside) {
        return "outside the picture";
    }
    // Ink gets a third decimal, so a share of 0.004 does not print as zero.
    return QString("green %1, red %2, dark %3, bright %4, ink %5")
        .arg(Green, 0, 'f', 2)
        .arg(Red, 0, 'f', 2)
        .arg(Dark, 0, 'f', 2)
        .arg(Bright, 0, 'f', 2)
        .arg(Ink, 0, 'f', 3);
}
