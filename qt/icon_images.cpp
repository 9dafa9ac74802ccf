// Reads the program's icon file, so that showing it needs no image plugin.
#include "qt/icon_images.h"

#include <QPixmap>
#include <QResource>
#include <cstdint>

namespace {

constexpr qsizetype kDirectoryHeaderSize = 6;
constexpr qsizetype kDirectoryEntrySize = 16;
constexpr qsizetype kBitmapHeaderSize = 40;
constexpr std::uint16_t kIconType = 1;

// Works from the highest byte down, so 28 00 00 00 read with width 4 gives 40. Callers make sure
// beforehand that the bytes exist; `width` must not exceed 4.
std::uint32_t ReadLittleEndian(QByteArrayView bytes, qsizetype at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// Rows of a bitmap are padded to whole 32-bit words.
qsizetype RowBytes(int width, int bits) {
    // A 17-pixel row at 24 bits takes 408 bits, so (408 + 31) / 32 = 13 words, or 52 bytes.
    return ((static_cast<qsizetype>(width) * bits + 31) / 32) * 4;
}

// One bottom-up bitmap with its AND mask after it, as an icon entry holds it.
QImage ReadBitmap(QByteArrayView entry) {
    // The size is tested first, so that the header fields can be read. A PNG entry fails here, as
    // it does not begin with 40.
    if (entry.size() < kBitmapHeaderSize || ReadLittleEndian(entry, 0, 4) != kBitmapHeaderSize) {
        return {};
    }
    const auto width = static_cast<int>(ReadLittleEndian(entry, 4, 4));
    // The height counts the colour rows and the mask rows.
    const auto height = static_cast<int>(ReadLittleEndian(entry, 8, 4)) / 2;
    const auto bits = static_cast<int>(ReadLittleEndian(entry, 14, 2));
    const auto compression = ReadLittleEndian(entry, 16, 4);
    // Values too large for int turn negative and are refused along with zero; the cap of 256 keeps
    // the size arithmetic below from overflowing.
    if ((bits != 24 && bits != 32) || compression != 0 || width <= 0 || height <= 0 || width > 256 || height > 256) {
        return {};
    }
    const qsizetype colourRow = RowBytes(width, bits);
    const qsizetype maskRow = RowBytes(width, 1);
    const qsizetype maskStart = kBitmapHeaderSize + colourRow * height;
    if (entry.size() < maskStart + maskRow * height) {
        return {};
    }
    QImage image(width, height, QImage::Format_ARGB32);
    const int bytesPerPixel = bits / 8;
    for (int y = 0; y < height; ++y) {
        // With 32 rows, y = 0 reads stored row 31.
        const qsizetype row = kBitmapHeaderSize + colourRow * (height - 1 - y);
        const qsizetype mask = maskStart + maskRow * (height - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const qsizetype at = row + static_cast<qsizetype>(x) * bytesPerPixel;
            // The highest bit of a mask byte is its leftmost pixel: x = 10 tests bit 5 of byte 1.
            const bool transparent = (static_cast<std::uint8_t>(entry[mask + x / 8]) >> (7 - x % 8)) & 1;
            // A set mask bit overrides the alpha byte; 24-bit pixels have no such byte and are
            // otherwise opaque.
            const int alpha = transparent ? 0 : (bits == 32 ? static_cast<std::uint8_t>(entry[at + 3]) : 255);
            line[x] = qRgba(static_cast<std::uint8_t>(entry[at + 2]), static_cast<std::uint8_t>(entry[at + 1]),
                            static_cast<std::uint8_t>(entry[at]), alpha);
        }
    }
    return image;
}

} // namespace

QList<QImage> ReadIconImages(QByteArrayView file) {
    QList<QImage> images;
    if (file.size() < kDirectoryHeaderSize || ReadLittleEndian(file, 0, 2) != 0 ||
        ReadLittleEndian(file, 2, 2) != kIconType) {
        return images;
    }
    const auto count = static_cast<qsizetype>(ReadLittleEndian(file, 4, 2));
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype entry = kDirectoryHeaderSize + i * kDirectoryEntrySize;
        if (file.size() < entry + kDirectoryEntrySize) {
            // A directory cut short keeps the images read so far.
            break;
        }
        const qsizetype size = ReadLittleEndian(file, entry + 8, 4);
        const qsizetype offset = ReadLittleEndian(file, entry + 12, 4);
        // Testing the offset first keeps the subtraction from going negative, and subtracting
        // avoids an overflow of offset + size. Only the bad entry is skipped.
        if (offset < 0 || size < 0 || offset > file.size() || size > file.size() - offset) {
            continue;
        }
        QImage image = ReadBitmap(file.sliced(offset, size));
        if (!image.isNull()) {
            images.append(std::move(image));
        }
    }
    return images;
}

QIcon ProgramIcon() {
    const QResource resource(QStringLiteral(":/ICON/MAINICON"));
    QIcon icon;
    // The images own their pixels, so they outlast the resource data. A missing resource gives an
    // empty icon. QPixmap needs the application object to exist first.
    for (const QImage& image : ReadIconImages(resource.uncompressedData())) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
