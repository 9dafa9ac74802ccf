// Checks the chart picture's content: a black chart with green bars, a pink and a blue line, and a magnifier.
#include "tests/assets/picture_test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

// Takes a plain function pointer, so the lambdas passed in must not capture anything. The area
// must lie inside the image, as the pixels are read without a check.
int CountPixels(const QImage& image, const QRect& area, bool (*pick)(QRgb)) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += pick(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

TEST(ChartArt, black_ground_with_green_bars_two_coloured_lines_and_a_grey_magnifier) {
    const QImage image = CommittedPicture(QStringLiteral("images/chart.png"));
    ASSERT_EQ(image.size(), QSize(378, 278));
    const QRect whole = image.rect();
    const int pixels = image.width() * image.height();
    const int black = CountPixels(image, whole, [](QRgb c) { return qRed(c) < 8 && qGreen(c) < 8 && qBlue(c) < 8; });
    // More than 52542 of the 378 x 278 = 105084 pixels must be nearly black; the limit of 8 per
    // channel tolerates small deviations.
    EXPECT_GT(black, pixels / 2) << "the ground is not black";
    // The colour tests are loose ranges and the counts low minimums, so they prove that each
    // coloured element is present, not its shape or place.
    EXPECT_GT(CountPixels(image, whole, [](QRgb c) { return qGreen(c) > 180 && qRed(c) < 120 && qBlue(c) < 140; }), 300)
        << "no green price bars";
    EXPECT_GT(CountPixels(image, whole, [](QRgb c) { return qRed(c) > 180 && qBlue(c) > 120 && qGreen(c) < 120; }), 100)
        << "no pink line";
    EXPECT_GT(CountPixels(image, whole, [](QRgb c) { return qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 170; }), 100)
        << "no blue line";
    // The magnifier's metal rim lies over the upper-left quarter.
    const QRect upperLeft(0, 0, 189, 139);
    // Grey means that neighbouring channels differ by less than 25; the luminance limit keeps the
    // black ground from counting.
    const auto metal = [](QRgb c) {
        return Luminance(c) > 120 && std::abs(qRed(c) - qGreen(c)) < 25 && std::abs(qGreen(c) - qBlue(c)) < 25;
    };
    EXPECT_GT(CountPixels(image, upperLeft, metal), 800);
    // The opposite quarter, of the same 189 x 139 size, must have almost no such pixels, which
    // ties the rim to the upper left.
    EXPECT_LT(CountPixels(image, QRect(189, 139, 189, 139), metal), 100);
}

} // namespace
} // namespace varnolite::assettest
