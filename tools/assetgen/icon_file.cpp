// A Windows icon file (.ico) of 24-bit images, each with a 1-bit mask that marks every pixel opaque.
#include "tools/assetgen/icon_file.h"

#include "tools/assetgen/little_endian.h"

#include <stdexcept>

namespace varnolite::assetgen {

namespace {

constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;
constexpr int kBitmapInfoSize = 40;

// Bitmap rows are padded to whole 32-bit words.
int RowBytes(int bits) {
    return (bits + 31) / 32 * 4;
}

} // namespace

void TIconFile::Add(const QImage& image) {
    if (image.width() != image.height() || image.width() > 255) {
        throw std::invalid_argument("icon images must be square and at most 255 pixels");
    }
    images_.push_back(image.convertToFormat(QImage::Format_RGB32));
}

QByteArray TIconFile::Encode() const {
    QByteArray out;
    AppendU16(out, 0); // reserved
    AppendU16(out, 1); // icon
    AppendU16(out, static_cast<std::uint32_t>(images_.size()));
    std::vector<QByteArray> bitmaps;
    for (const QImage& image : images_) {
        bitmaps.push_back(Bitmap(image));
    }
    int offset = kHeaderSize + kEntrySize * static_cast<int>(images_.size());
    for (std::size_t i = 0; i < images_.size(); ++i) {
        out.append(static_cast<char>(images_[i].width()));
        out.append(static_cast<char>(images_[i].height()));
        out.append('\0');   // no palette
        out.append('\0');   // reserved
        AppendU16(out, 1);  // planes
        AppendU16(out, 24); // bits per pixel
        AppendU32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
        AppendU32(out, offset);
        offset += static_cast<int>(bitmaps[i].size());
    }
    for (const QByteArray& data : bitmaps) {
        out.append(data);
    }
    return out;
}

// A BITMAPINFOHEADER of double height (colour rows, then mask rows), then the BGR rows bottom-up, then the mask.
QByteArray TIconFile::Bitmap(const QImage& image) {
    const int size = image.width();
    const int colourRow = RowBytes(size * 24);
    const int maskRow = RowBytes(size);
    QByteArray out;
    AppendU32(out, kBitmapInfoSize);
    AppendU32(out, size);
    AppendU32(out, size * 2);
    AppendU16(out, 1);  // planes
    AppendU16(out, 24); // bits per pixel
    AppendU32(out, 0);  // no compression
    AppendU32(out, (colourRow + maskRow) * size);
    AppendU32(out, 0);
    AppendU32(out, 0);
    AppendU32(out, 0);
    AppendU32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row;
        for (int x = 0; x < size; ++x) {
            row.append(static_cast<char>(qBlue(line[x])));
            row.append(static_cast<char>(qGreen(line[x])));
            row.append(static_cast<char>(qRed(line[x])));
        }
        row.append(QByteArray(colourRow - row.size(), '\0'));
        out.append(row);
    }
    // A clear mask bit means the pixel shows the colour: every pixel is opaque.
    out.append(QByteArray(maskRow * size, '\0'));
    return out;
}

} // namespace varnolite::assetgen
