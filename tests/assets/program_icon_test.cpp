// Checks the program icon file: five square 24-bit images with all-opaque masks, each showing the emblem.
#include "tests/assets/asset_bytes.h"
#include "tests/assets/picture_test_support.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImageReader>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

// Reads the committed icon file in two ways. ReadIcon takes it apart by hand into TIconImage
// values, which keep what the directory entry says beside what the bitmap header says, so the
// first test can compare the two; the second judges colours through Pixel. The third test goes
// through QImageReader instead and does not depend on ReadIcon. The images must stand in the file
// in the order of kSizes, since the tests match them by index.
constexpr int kSizes[] = {16, 24, 32, 48, 64};

// One image of the icon file, read from its directory entry and bitmap header.
struct TIconImage {
    int Width = 0;
    int Height = 0;
    int EntryBits = 0;
    int HeaderWidth = 0;
    // Counts colour rows and mask rows together, so a 16-pixel image has 32 here.
    int HeaderHeight = 0;
    int HeaderBits = 0;
    // Starts at -1 because 0 is a real value, meaning uncompressed rows.
    int Compression = -1;
    QByteArray Colours; // BGR rows, bottom-up, padded to 4 bytes
    QByteArray Mask;    // 1-bit rows, bottom-up, padded to 4 bytes
    // Length of the image data according to the directory entry: bitmap header, colours and mask
    // together.
    std::uint32_t DeclaredBytes = 0;
    // The top row is stored last, so y is turned over. For a width and height of 16 a row takes 48
    // bytes, and pixel (1, 1) starts at 14 * 48 + 3 = 675. The position is not checked, so x and y
    // must lie inside the image and Colours must be complete.
    QRgb Pixel(int x, int y) const {
        const int row = (Width * 3 + 3) / 4 * 4;
        const qsizetype at = static_cast<qsizetype>(Height - 1 - y) * row + x * 3;
        return qRgb(static_cast<std::uint8_t>(Colours[at + 2]), static_cast<std::uint8_t>(Colours[at + 1]),
                    static_cast<std::uint8_t>(Colours[at]));
    }
};

std::vector<TIconImage> ReadIcon(const QByteArray& ico) {
    std::vector<TIconImage> images;
    const int count = U16At(ico, 4);
    for (int i = 0; i < count; ++i) {
        // The file header takes 6 bytes and a directory entry 16, so the third entry starts at 38.
        const qsizetype entry = 6 + 16 * i;
        TIconImage image;
        image.Width = static_cast<std::uint8_t>(ico[entry]);
        image.Height = static_cast<std::uint8_t>(ico[entry + 1]);
        image.EntryBits = U16At(ico, entry + 6);
        image.DeclaredBytes = U32At(ico, entry + 8);
        const qsizetype offset = U32At(ico, entry + 12);
        image.HeaderWidth = static_cast<int>(U32At(ico, offset + 4));
        image.HeaderHeight = static_cast<int>(U32At(ico, offset + 8));
        image.HeaderBits = U16At(ico, offset + 14);
        image.Compression = static_cast<int>(U32At(ico, offset + 16));
        const qsizetype colourBytes = static_cast<qsizetype>((image.Width * 3 + 3) / 4 * 4) * image.Height;
        // A mask row has one bit per pixel, rounded up to 32 bits: 48 pixels take 8 bytes.
        const qsizetype maskBytes = static_cast<qsizetype>((image.Width + 31) / 32 * 4) * image.Height;
        // The rows follow the 40-byte bitmap header, colours first. mid returns fewer bytes when
        // the file ends early, which is why the tests check the lengths.
        image.Colours = ico.mid(offset + 40, colourBytes);
        image.Mask = ico.mid(offset + 40 + colourBytes, maskBytes);
        images.push_back(image);
    }
    return images;
}

TEST(ProgramIcon, holds_five_square_24_bit_images_with_every_pixel_opaque) {
    const QByteArray ico = CommittedAsset(QStringLiteral("varnolite.ico"));
    ASSERT_GE(ico.size(), 6);
    EXPECT_EQ(U16At(ico, 0), 0);
    EXPECT_EQ(U16At(ico, 2), 1) << "not an icon file";
    const std::vector<TIconImage> images = ReadIcon(ico);
    ASSERT_EQ(images.size(), std::size(kSizes));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const TIconImage& image = images[i];
        const int size = kSizes[i];
        EXPECT_EQ(image.Width, size);
        EXPECT_EQ(image.Height, size);
        EXPECT_EQ(image.EntryBits, 24);
        EXPECT_EQ(image.HeaderWidth, size);
        EXPECT_EQ(image.HeaderHeight, 2 * size) << "colour rows and mask rows";
        EXPECT_EQ(image.HeaderBits, 24);
        EXPECT_EQ(image.Compression, 0);
        // For 16 pixels this is 40 + 768 + 64 = 872.
        EXPECT_EQ(image.DeclaredBytes, static_cast<std::uint32_t>(40 + image.Colours.size() + image.Mask.size()));
        ASSERT_EQ(image.Mask.size(), (size + 31) / 32 * 4 * size);
        EXPECT_EQ(image.Mask.count('\0'), image.Mask.size()) << size << ": a mask bit marks a see-through pixel";
    }
}

TEST(ProgramIcon, every_size_shows_dark_arches_and_one_red_cap_on_light_grey) {
    const std::vector<TIconImage> images = ReadIcon(CommittedAsset(QStringLiteral("varnolite.ico")));
    ASSERT_EQ(images.size(), std::size(kSizes));
    for (const TIconImage& image : images) {
        // Pixel needs every colour row to be there.
        ASSERT_EQ(image.Colours.size(), static_cast<qsizetype>((image.Width * 3 + 3) / 4 * 4) * image.Height);
        int dark = 0;
        int red = 0;
        int lightGrey = 0;
        for (int y = 0; y < image.Height; ++y) {
            for (int x = 0; x < image.Width; ++x) {
                const QRgb colour = image.Pixel(x, y);
                dark += Luminance(colour) < 60 ? 1 : 0;
                red += qRed(colour) > 170 && qGreen(colour) < 70 && qBlue(colour) < 70 ? 1 : 0;
                lightGrey += Luminance(colour) > 190 && std::abs(qRed(colour) - qBlue(colour)) < 16 ? 1 : 0;
            }
        }
        // At 16 pixels the area is 256: more than 32 pixels must be dark, 1 to 11 red and more
        // than 85 light grey.
        const int area = image.Width * image.Height;
        EXPECT_GT(dark, area / 8) << image.Width;
        EXPECT_GT(red, 0) << image.Width;
        EXPECT_LT(red, area / 20) << image.Width << ": more than one small red cap";
        EXPECT_GT(lightGrey, area / 3) << image.Width;
        EXPECT_GT(Luminance(image.Pixel(1, 1)), 190) << image.Width;
    }
}

// Windows is not here to load the icon, but Qt's own icon reader follows the same format rules.
TEST(ProgramIcon, decodes_with_an_independent_reader_as_five_opaque_images) {
    QByteArray ico = CommittedAsset(QStringLiteral("varnolite.ico"));
    // The buffer works on ico itself, not on a copy, so ico must outlive the reader.
    QBuffer buffer(&ico);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const int size = kSizes[i];
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        // A failed read gives a null image, which stops here with the reader's message before its
        // pixels are touched.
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
