// Checks the program icon's PNG files for the desktop's icon theme: sizes, opacity, and that they show the same
// picture as the icon file the windows use.
#include "tests/assets/asset_bytes.h"
#include "tests/assets/picture_test_support.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

// Sizes in the icon file, in its order, and the larger ones only the icon theme has.
constexpr int kIconFileSizes[] = {16, 24, 32, 48, 64};
constexpr int kLargerSizes[] = {128, 256};

QString ThemeIconPath(int size) {
    return QStringLiteral("icons/hicolor/%1x%1/apps/varnolite.png").arg(size);
}

// Shares of the picture that are dark (the arches), red (one cap) and light grey (the ground).
struct TColourShares {
    double Dark = 0;
    double Red = 0;
    double LightGrey = 0;
};

TColourShares ColourShares(const QImage& image) {
    TColourShares shares;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            shares.Dark += Luminance(colour) < 60 ? 1 : 0;
            shares.Red += qRed(colour) > 170 && qGreen(colour) < 70 && qBlue(colour) < 70 ? 1 : 0;
            shares.LightGrey += Luminance(colour) > 190 && std::abs(qRed(colour) - qBlue(colour)) < 16 ? 1 : 0;
        }
    }
    const double area = image.width() * image.height();
    return {shares.Dark / area, shares.Red / area, shares.LightGrey / area};
}

TEST(ThemeIcon, every_size_is_a_square_opaque_png) {
    std::vector<int> sizes(std::begin(kIconFileSizes), std::end(kIconFileSizes));
    sizes.insert(sizes.end(), std::begin(kLargerSizes), std::end(kLargerSizes));
    for (const int size : sizes) {
        const QByteArray bytes = CommittedAsset(ThemeIconPath(size));
        ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n")) << size << ": not a PNG file";
        const QImage image = CommittedPicture(ThemeIconPath(size));
        ASSERT_EQ(image.size(), QSize(size, size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << size << ": " << x << "," << y;
            }
        }
    }
}

// The desktop shows the theme's icon in menus and task bars, the windows show the icon file's: they must not differ.
TEST(ThemeIcon, sizes_of_the_icon_file_match_its_images_pixel_for_pixel) {
    QByteArray ico = CommittedAsset(QStringLiteral("varnolite.ico"));
    QBuffer buffer(&ico);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), static_cast<int>(std::size(kIconFileSizes)));
    for (int i = 0; i < reader.imageCount(); ++i) {
        const int size = kIconFileSizes[i];
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage fromIconFile = reader.read().convertToFormat(QImage::Format_RGB32);
        const QImage fromTheme = CommittedPicture(ThemeIconPath(size)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(fromTheme.size(), fromIconFile.size()) << size;
        EXPECT_TRUE(fromTheme == fromIconFile) << size << ": the theme icon differs from the icon file's image";
    }
}

// The larger sizes are the 64-pixel picture enlarged: the same parts cover the same shares of the square, and the
// emblem stays centred.
TEST(ThemeIcon, larger_sizes_show_the_emblem_in_the_same_proportions) {
    const TColourShares reference = ColourShares(CommittedPicture(ThemeIconPath(64)));
    for (const int size : kLargerSizes) {
        const QImage image = CommittedPicture(ThemeIconPath(size));
        ASSERT_EQ(image.size(), QSize(size, size));
        const TColourShares shares = ColourShares(image);
        EXPECT_NEAR(shares.Dark, reference.Dark, 0.03) << size;
        EXPECT_NEAR(shares.Red, reference.Red, 0.01) << size;
        EXPECT_GT(shares.Red, 0) << size;
        EXPECT_NEAR(shares.LightGrey, reference.LightGrey, 0.05) << size;
        // The red cap stands on the right half, the ground shows in every corner.
        int redLeft = 0;
        int redRight = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb colour = image.pixel(x, y);
                if (qRed(colour) > 170 && qGreen(colour) < 70 && qBlue(colour) < 70) {
                    (x < size / 2 ? redLeft : redRight) += 1;
                }
            }
        }
        EXPECT_EQ(redLeft, 0) << size;
        for (const QPoint corner :
             {QPoint(2, 2), QPoint(size - 3, 2), QPoint(2, size - 3), QPoint(size - 3, size - 3)}) {
            EXPECT_GT(Luminance(image.pixel(corner)), 190) << size << ": corner " << corner.x() << "," << corner.y();
        }
    }
}

} // namespace
} // namespace varnolite::assettest
