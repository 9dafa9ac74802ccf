// Checks the password dialog's picture: a baseline JPEG without chroma subsampling, blue, calm where controls sit.
#include "tests/assets/asset_bytes.h"
#include "tests/assets/picture_test_support.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace varnolite::assettest {
namespace {

const QString kDialogArt = QStringLiteral("images/dialog_art.jpg");

// The frame header's fields; found is false when the file has no start-of-frame segment.
struct TFrameHeader {
    bool Found = false;
    int Marker = 0;
    int Precision = 0;
    int Height = 0;
    int Width = 0;
    int Components = 0;
    QByteArray Sampling; // one byte per component: horizontal factor in the high nibble, vertical in the low
};

// Walks the segments up to the first start-of-frame marker (C0..CF, except C4 DHT, C8 and CC DAC).
TFrameHeader ReadFrameHeader(const QByteArray& jpeg) {
    TFrameHeader header;
    qsizetype offset = 2;
    while (offset + 4 <= jpeg.size() && static_cast<std::uint8_t>(jpeg[offset]) == 0xFF) {
        const int marker = static_cast<std::uint8_t>(jpeg[offset + 1]);
        const int length = BigU16At(jpeg, offset + 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            header.Found = true;
            header.Marker = marker;
            header.Precision = static_cast<std::uint8_t>(jpeg[offset + 4]);
            header.Height = BigU16At(jpeg, offset + 5);
            header.Width = BigU16At(jpeg, offset + 7);
            header.Components = static_cast<std::uint8_t>(jpeg[offset + 9]);
            for (int component = 0; component < header.Components; ++component) {
                header.Sampling.append(jpeg[offset + 11 + 3 * component]);
            }
            return header;
        }
        offset += 2 + length;
    }
    return header;
}

TEST(DialogArt, is_a_baseline_jpeg_of_three_components_without_chroma_subsampling) {
    const QByteArray jpeg = CommittedAsset(kDialogArt);
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8")) << "not a JPEG file";
    const TFrameHeader header = ReadFrameHeader(jpeg);
    ASSERT_TRUE(header.Found);
    EXPECT_EQ(header.Marker, 0xC0) << "not baseline (SOF0)";
    EXPECT_EQ(header.Precision, 8);
    EXPECT_EQ(header.Width, 723);
    EXPECT_EQ(header.Height, 480);
    ASSERT_EQ(header.Components, 3);
    EXPECT_EQ(header.Sampling, QByteArray("\x11\x11\x11", 3));
}

TEST(DialogArt, is_mostly_blue_and_decodes_to_the_dialog_size) {
    const QImage image = CommittedPicture(kDialogArt);
    ASSERT_EQ(image.size(), QSize(723, 480));
    double red = 0;
    double blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            red += qRed(image.pixel(x, y));
            blue += qBlue(image.pixel(x, y));
        }
    }
    EXPECT_GT(blue, 2.5 * red);
}

// Where the cream label, the edit box and the buttons sit the picture is dark and even, so the label reads.
TEST(DialogArt, lower_middle_is_dark_and_calm_behind_the_controls) {
    const QImage image = CommittedPicture(kDialogArt);
    ASSERT_EQ(image.size(), QSize(723, 480));
    const QRect controls(QPoint(264, 381), QPoint(481, 460));
    double sum = 0;
    double squares = 0;
    double brightest = 0;
    for (int y = controls.top(); y <= controls.bottom(); ++y) {
        for (int x = controls.left(); x <= controls.right(); ++x) {
            const double value = Luminance(image.pixel(x, y));
            sum += value;
            squares += value * value;
            brightest = std::max(brightest, value);
        }
    }
    const double count = controls.width() * controls.height();
    const double mean = sum / count;
    EXPECT_LT(mean, 60);
    EXPECT_LT(std::sqrt(squares / count - mean * mean), 12);
    EXPECT_LT(brightest, 120) << "a bright detail would clash with the cream label";
}

} // namespace
} // namespace varnolite::assettest
