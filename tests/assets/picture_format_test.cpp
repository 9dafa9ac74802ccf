// Checks the PNG pictures' file format: 8-bit RGBA, the sizes the layouts need, and every pixel opaque.
#include "tests/assets/asset_bytes.h"
#include "tests/assets/picture_test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

// Checks the PNG files from two sides: the raw bytes for the header fields, and the decoded pixels
// for opacity. Each TPngPicture names a file and its expected size, and both tests run for each of
// them.
struct TPngPicture {
    const char* File;
    int Width;
    int Height;
};

class PngPictureTest : public testing::TestWithParam<TPngPicture> {};

TEST_P(PngPictureTest, is_eight_bit_rgba_of_the_layout_size) {
    const TPngPicture picture = GetParam();
    const QByteArray bytes = CommittedAsset(QLatin1String(picture.File));
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n")) << picture.File;
    // The first chunk is the header: width, height, bit depth, colour type (6 = RGB with alpha).
    ASSERT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
    // The signature takes 8 bytes and the chunk's length and name 8 more, so the fields start at
    // 16. PNG stores numbers with the high byte first.
    EXPECT_EQ(BigU32At(bytes, 16), static_cast<std::uint32_t>(picture.Width));
    EXPECT_EQ(BigU32At(bytes, 20), static_cast<std::uint32_t>(picture.Height));
    EXPECT_EQ(static_cast<int>(bytes[24]), 8);
    EXPECT_EQ(static_cast<int>(bytes[25]), 6);
}

TEST_P(PngPictureTest, every_pixel_is_opaque) {
    const TPngPicture picture = GetParam();
    const QImage image = CommittedPicture(QLatin1String(picture.File));
    // A picture that fails to decode has no pixels, and the count below would then be 0 and pass.
    ASSERT_EQ(image.size(), QSize(picture.Width, picture.Height));
    // Counting gives one failure per picture instead of one for each see-through pixel.
    int seeThrough = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seeThrough += qAlpha(image.pixel(x, y)) != 255 ? 1 : 0;
        }
    }
    EXPECT_EQ(seeThrough, 0) << picture.File;
}

INSTANTIATE_TEST_SUITE_P(AllPngPictures, PngPictureTest,
                         testing::Values(TPngPicture{"images/signal_background.png", 934, 784},
                                         TPngPicture{"images/chart.png", 378, 278},
                                         TPngPicture{"images/mark_cross.png", 46, 57},
                                         TPngPicture{"images/mark_tick.png", 46, 57}));

} // namespace
} // namespace varnolite::assettest
