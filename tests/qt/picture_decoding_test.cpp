// The program's own picture readers: the icon's bitmaps and the dialog's JPEG art read as Qt's image plugins read
// them, and files they cannot read give nothing rather than ending the program.
#include "qt/icon_images.h"
#include "qt/jpeg_image.h"

#include <QBuffer>
#include <QImageReader>
#include <QResource>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QByteArray ResourceBytes(const QString& path) {
    return QResource(path).uncompressedData();
}

// Every image in a file as Qt's plugin for `format` reads it.
QList<QImage> PluginImages(const QByteArray& file, const char* format) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    QList<QImage> images;
    do {
        images.append(reader.read());
    } while (reader.jumpToNextImage());
    return images;
}

// The largest difference of one colour channel between two images of one size.
int LargestChannelDifference(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)}) {
                largest = std::max(largest, std::abs(d));
            }
        }
    }
    return largest;
}

TEST(PictureDecodingTest, program_icon_reads_as_the_icon_plugin_reads_it) {
    const QByteArray file = ResourceBytes(QStringLiteral(":/ICON/MAINICON"));
    const QList<QImage> ours = ReadIconImages(file);
    const QList<QImage> plugin = PluginImages(file, "ico");
    ASSERT_EQ(ours.size(), 5);
    ASSERT_EQ(ours.size(), plugin.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        ASSERT_EQ(ours[i].size(), plugin[i].size()) << i;
        EXPECT_EQ(LargestChannelDifference(ours[i], plugin[i]), 0) << "image " << i;
    }
    EXPECT_EQ(ProgramIcon().availableSizes().size(), 5);
}

TEST(PictureDecodingTest, dialog_art_decodes_in_the_screen_format_as_the_jpeg_plugin_reads_it) {
    const QByteArray file = ResourceBytes(QStringLiteral(":/images/dialog_art.jpg"));
    const QImage ours = DecodeJpeg(file);
    const QList<QImage> plugin = PluginImages(file, "jpeg");
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(ours.format(), QImage::Format_RGB32);
    ASSERT_EQ(ours.size(), plugin.value(0).size());
    // The same library decodes both; its colour conversion may round differently.
    EXPECT_LE(LargestChannelDifference(ours, plugin[0]), 2);
}

TEST(PictureDecodingTest, files_that_cannot_be_read_give_nothing) {
    const QByteArray icon = ResourceBytes(QStringLiteral(":/ICON/MAINICON"));
    const QByteArray jpeg = ResourceBytes(QStringLiteral(":/images/dialog_art.jpg"));
    for (const QByteArray& bad : {QByteArray(), QByteArray("not a picture"), icon.left(5), icon.left(30)}) {
        EXPECT_TRUE(ReadIconImages(bad).isEmpty()) << bad.toHex().toStdString();
    }
    QByteArray lyingDirectory = icon;
    lyingDirectory[6 + 12] = '\x7F'; // the first entry's offset points far beyond the file
    EXPECT_EQ(ReadIconImages(lyingDirectory).size(), 4);
    // libjpeg's own error handler would end the program here.
    for (const QByteArray& bad : {QByteArray(), QByteArray("not a picture"), jpeg.left(2), icon}) {
        EXPECT_TRUE(DecodeJpeg(bad).isNull()) << bad.left(16).toHex().toStdString();
    }
}

} // namespace
