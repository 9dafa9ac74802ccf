// Checks the criterion marks: a red disc with a white X and a green disc with a white tick, on the boxes' blue.
#include "picture_test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

constexpr QRgb ground = 0xFF00558E;

struct Mark {
    const char* file;
    bool green;         // green disc (tick) or red disc (cross)
    QPoint symbolPoint; // a point on the white symbol
    QPoint discPoint;   // a point on the disc away from the symbol
};

class MarkArtTest : public testing::TestWithParam<Mark> {
protected:
    static bool discColoured(QRgb colour, bool green) {
        return green ? qGreen(colour) > qRed(colour) + 50 && qGreen(colour) > qBlue(colour) + 50
                     : qRed(colour) > qGreen(colour) + 80 && qRed(colour) > qBlue(colour) + 80;
    }
};

TEST_P(MarkArtTest, edges_are_the_box_blue_so_the_mark_meets_its_box_without_a_seam) {
    const Mark mark = GetParam();
    const QImage image = committedPicture(QLatin1String(mark.file));
    ASSERT_EQ(image.size(), QSize(46, 57));
    for (int x = 0; x < 46; ++x) {
        EXPECT_EQ(hex(image.pixel(x, 0)), hex(ground)) << x;
        EXPECT_EQ(hex(image.pixel(x, 56)), hex(ground)) << x;
    }
    for (int y = 0; y < 57; ++y) {
        EXPECT_EQ(hex(image.pixel(0, y)), hex(ground)) << y;
        EXPECT_EQ(hex(image.pixel(45, y)), hex(ground)) << y;
    }
}

TEST_P(MarkArtTest, shows_a_coloured_disc_about_43_pixels_across_with_a_white_symbol) {
    const Mark mark = GetParam();
    const QImage image = committedPicture(QLatin1String(mark.file));
    ASSERT_EQ(image.size(), QSize(46, 57));
    const QRgb symbol = image.pixel(mark.symbolPoint);
    EXPECT_GT(qRed(symbol), 220) << hex(symbol);
    EXPECT_GT(qGreen(symbol), 220) << hex(symbol);
    EXPECT_GT(qBlue(symbol), 220) << hex(symbol);
    EXPECT_TRUE(discColoured(image.pixel(mark.discPoint), mark.green)) << hex(image.pixel(mark.discPoint));
    EXPECT_FALSE(discColoured(image.pixel(mark.discPoint), !mark.green));

    // Across the middle row and down the middle column the disc spans about 43 pixels.
    int left = 46;
    int right = -1;
    for (int x = 0; x < 46; ++x) {
        if (discColoured(image.pixel(x, 22), mark.green)) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_GE(right - left + 1, 39);
    EXPECT_LE(right - left + 1, 44);
}

INSTANTIATE_TEST_SUITE_P(BothMarks, MarkArtTest,
                         testing::Values(Mark{"images/mark_cross.png", false, {23, 28}, {8, 24}},
                                         Mark{"images/mark_tick.png", true, {20, 35}, {8, 24}}));

} // namespace
} // namespace varnolite::assettest
