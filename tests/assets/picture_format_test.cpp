// Checks the PNG pictures' file format: 8-bit RGBA, the sizes the layouts need, and every pixel opaque.
#include "asset_bytes.h"
#include "picture_test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

struct PngPicture {
    const char* file;
    int width;
    int height;
};

class PngPictureTest : public testing::TestWithParam<PngPicture> {};

TEST_P(PngPictureTest, is_eight_bit_rgba_of_the_layout_size) {
    const PngPicture picture = GetParam();
    const QByteArray bytes = committedAsset(QLatin1String(picture.file));
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n")) << picture.file;
    // The first chunk is the header: width, height, bit depth, colour type (6 = RGB with alpha).
    ASSERT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(bigU32At(bytes, 16), static_cast<std::uint32_t>(picture.width));
    EXPECT_EQ(bigU32At(bytes, 20), static_cast<std::uint32_t>(picture.height));
    EXPECT_EQ(static_cast<int>(bytes[24]), 8);
    EXPECT_EQ(static_cast<int>(bytes[25]), 6);
}

TEST_P(PngPictureTest, every_pixel_is_opaque) {
    const PngPicture picture = GetParam();
    const QImage image = committedPicture(QLatin1String(picture.file));
    ASSERT_EQ(image.size(), QSize(picture.width, picture.height));
    int seeThrough = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seeThrough += qAlpha(image.pixel(x, y)) != 255 ? 1 : 0;
        }
    }
    EXPECT_EQ(seeThrough, 0) << picture.file;
}

INSTANTIATE_TEST_SUITE_P(AllPngPictures, PngPictureTest,
                         testing::Values(PngPicture{"images/signal_background.png", 934, 784},
                                         PngPicture{"images/chart.png", 378, 278},
                                         PngPicture{"images/mark_cross.png", 46, 57},
                                         PngPicture{"images/mark_tick.png", 46, 57}));

} // namespace
} // namespace varnolite::assettest
