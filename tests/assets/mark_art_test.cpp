// Checks the criterion marks: a red disc with a white X and a green disc with a white tick, on the boxes' blue.
#include "tests/assets/picture_test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

constexpr QRgb kGround = 0xFF00558E;

struct TMark {
    const char* File;
    bool Green;         // green disc (tick) or red disc (cross)
    QPoint SymbolPoint; // a point on the white symbol
    QPoint DiscPoint;   // a point on the disc away from the symbol
};

class MarkArtTest : public testing::TestWithParam<TMark> {
protected:
    static bool DiscColoured(QRgb colour, bool green) {
        return green ? qGreen(colour) > qRed(colour) + 50 && qGreen(colour) > qBlue(colour) + 50
                     : qRed(colour) > qGreen(colour) + 80 && qRed(colour) > qBlue(colour) + 80;
    }
};

TEST_P(MarkArtTest, edges_are_the_box_blue_so_the_mark_meets_its_box_without_a_seam) {
    const TMark mark = GetParam();
    const QImage image = CommittedPicture(QLatin1String(mark.File));
    ASSERT_EQ(image.size(), QSize(46, 57));
    for (int x = 0; x < 46; ++x) {
        EXPECT_EQ(Hex(image.pixel(x, 0)), Hex(kGround)) << x;
        EXPECT_EQ(Hex(image.pixel(x, 56)), Hex(kGround)) << x;
    }
    for (int y = 0; y < 57; ++y) {
        EXPECT_EQ(Hex(image.pixel(0, y)), Hex(kGround)) << y;
        EXPECT_EQ(Hex(image.pixel(45, y)), Hex(kGround)) << y;
    }
}

TEST_P(MarkArtTest, shows_a_coloured_disc_about_43_pixels_across_with_a_white_symbol) {
    const TMark mark = GetParam();
    const QImage image = CommittedPicture(QLatin1String(mark.File));
    ASSERT_EQ(image.size(), QSize(46, 57));
    const QRgb symbol = image.pixel(mark.SymbolPoint);
    EXPECT_GT(qRed(symbol), 220) << Hex(symbol);
    EXPECT_GT(qGreen(symbol), 220) << Hex(symbol);
    EXPECT_GT(qBlue(symbol), 220) << Hex(symbol);
    EXPECT_TRUE(DiscColoured(image.pixel(mark.DiscPoint), mark.Green)) << Hex(image.pixel(mark.DiscPoint));
    EXPECT_FALSE(DiscColoured(image.pixel(mark.DiscPoint), !mark.Green));

    // Across the middle row and down the middle column the disc spans about 43 pixels.
    int left = 46;
    int right = -1;
    for (int x = 0; x < 46; ++x) {
        if (DiscColoured(image.pixel(x, 22), mark.Green)) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_GE(right - left + 1, 39);
    EXPECT_LE(right - left + 1, 44);
}

INSTANTIATE_TEST_SUITE_P(BothMarks, MarkArtTest,
                         testing::Values(TMark{"images/mark_cross.png", false, {23, 28}, {8, 24}},
                                         TMark{"images/mark_tick.png", true, {20, 35}, {8, 24}}));

} // namespace
} // namespace varnolite::assettest
