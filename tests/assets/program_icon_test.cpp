// Checks the program icon file: five square 24-bit images with all-opaque masks, each showing the emblem.
#include "asset_bytes.h"
#include "picture_test_support.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImageReader>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

constexpr int sizes[] = {16, 24, 32, 48, 64};

// One image of the icon file, read from its directory entry and bitmap header.
struct IconImage {
    int width = 0;
    int height = 0;
    int entryBits = 0;
    int headerWidth = 0;
    int headerHeight = 0;
    int headerBits = 0;
    int compression = -1;
    QByteArray colours; // BGR rows, bottom-up, padded to 4 bytes
    QByteArray mask;    // 1-bit rows, bottom-up, padded to 4 bytes
    std::uint32_t declaredBytes = 0;
    QRgb pixel(int x, int y) const {
        const int row = (width * 3 + 3) / 4 * 4;
        const qsizetype at = static_cast<qsizetype>(height - 1 - y) * row + x * 3;
        return qRgb(static_cast<std::uint8_t>(colours[at + 2]), static_cast<std::uint8_t>(colours[at + 1]),
                    static_cast<std::uint8_t>(colours[at]));
    }
};

std::vector<IconImage> readIcon(const QByteArray& ico) {
    std::vector<IconImage> images;
    const int count = u16At(ico, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        IconImage image;
        image.width = static_cast<std::uint8_t>(ico[entry]);
        image.height = static_cast<std::uint8_t>(ico[entry + 1]);
        image.entryBits = u16At(ico, entry + 6);
        image.declaredBytes = u32At(ico, entry + 8);
        const qsizetype offset = u32At(ico, entry + 12);
        image.headerWidth = static_cast<int>(u32At(ico, offset + 4));
        image.headerHeight = static_cast<int>(u32At(ico, offset + 8));
        image.headerBits = u16At(ico, offset + 14);
        image.compression = static_cast<int>(u32At(ico, offset + 16));
        const qsizetype colourBytes = static_cast<qsizetype>((image.width * 3 + 3) / 4 * 4) * image.height;
        const qsizetype maskBytes = static_cast<qsizetype>((image.width + 31) / 32 * 4) * image.height;
        image.colours = ico.mid(offset + 40, colourBytes);
        image.mask = ico.mid(offset + 40 + colourBytes, maskBytes);
        images.push_back(image);
    }
    return images;
}

TEST(ProgramIcon, holds_five_square_24_bit_images_with_every_pixel_opaque) {
    const QByteArray ico = committedAsset(QStringLiteral("varnolite.ico"));
    ASSERT_GE(ico.size(), 6);
    EXPECT_EQ(u16At(ico, 0), 0);
    EXPECT_EQ(u16At(ico, 2), 1) << "not an icon file";
    const std::vector<IconImage> images = readIcon(ico);
    ASSERT_EQ(images.size(), std::size(sizes));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& image = images[i];
        const int size = sizes[i];
        EXPECT_EQ(image.width, size);
        EXPECT_EQ(image.height, size);
        EXPECT_EQ(image.entryBits, 24);
        EXPECT_EQ(image.headerWidth, size);
        EXPECT_EQ(image.headerHeight, 2 * size) << "colour rows and mask rows";
        EXPECT_EQ(image.headerBits, 24);
        EXPECT_EQ(image.compression, 0);
        EXPECT_EQ(image.declaredBytes, static_cast<std::uint32_t>(40 + image.colours.size() + image.mask.size()));
        ASSERT_EQ(image.mask.size(), (size + 31) / 32 * 4 * size);
        EXPECT_EQ(image.mask.count('\0'), image.mask.size()) << size << ": a mask bit marks a see-through pixel";
    }
}

TEST(ProgramIcon, every_size_shows_dark_arches_and_one_red_cap_on_light_grey) {
    const std::vector<IconImage> images = readIcon(committedAsset(QStringLiteral("varnolite.ico")));
    ASSERT_EQ(images.size(), std::size(sizes));
    for (const IconImage& image : images) {
        ASSERT_EQ(image.colours.size(), static_cast<qsizetype>((image.width * 3 + 3) / 4 * 4) * image.height);
        int dark = 0;
        int red = 0;
        int lightGrey = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const QRgb colour = image.pixel(x, y);
                dark += luminance(colour) < 60 ? 1 : 0;
                red += qRed(colour) > 170 && qGreen(colour) < 70 && qBlue(colour) < 70 ? 1 : 0;
                lightGrey += luminance(colour) > 190 && std::abs(qRed(colour) - qBlue(colour)) < 16 ? 1 : 0;
            }
        }
        const int area = image.width * image.height;
        EXPECT_GT(dark, area / 8) << image.width;
        EXPECT_GT(red, 0) << image.width;
        EXPECT_LT(red, area / 20) << image.width << ": more than one small red cap";
        EXPECT_GT(lightGrey, area / 3) << image.width;
        EXPECT_GT(luminance(image.pixel(1, 1)), 190) << image.width;
    }
}

// Windows is not here to load the icon, but Qt's own icon reader follows the same format rules.
TEST(ProgramIcon, decodes_with_an_independent_reader_as_five_opaque_images) {
    QByteArray ico = committedAsset(QStringLiteral("varnolite.ico"));
    QBuffer buffer(&ico);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const int size = sizes[i];
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size)) << reader.errorString().toStdString();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << size << ": " << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace varnolite::assettest
