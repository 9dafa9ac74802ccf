// A Windows icon file (.ico) of 24-bit images, each with a 1-bit mask that marks every pixel opaque.
#include "icon_file.h"

#include "little_endian.h"

#include <stdexcept>

namespace varnolite::assetgen {

namespace {

constexpr int headerSize = 6;
constexpr int entrySize = 16;
constexpr int bitmapInfoSize = 40;

// Bitmap rows are padded to whole 32-bit words.
int rowBytes(int bits) {
    return (bits + 31) / 32 * 4;
}

} // namespace

void IconFile::add(const QImage& image) {
    if (image.width() != image.height() || image.width() > 255) {
        throw std::invalid_argument("icon images must be square and at most 255 pixels");
    }
    images_.push_back(image.convertToFormat(QImage::Format_RGB32));
}

QByteArray IconFile::encode() const {
    QByteArray out;
    appendU16(out, 0); // reserved
    appendU16(out, 1); // icon
    appendU16(out, static_cast<std::uint32_t>(images_.size()));
    std::vector<QByteArray> bitmaps;
    for (const QImage& image : images_) {
        bitmaps.push_back(bitmap(image));
    }
    int offset = headerSize + entrySize * static_cast<int>(images_.size());
    for (std::size_t i = 0; i < images_.size(); ++i) {
        out.append(static_cast<char>(images_[i].width()));
        out.append(static_cast<char>(images_[i].height()));
        out.append('\0');   // no palette
        out.append('\0');   // reserved
        appendU16(out, 1);  // planes
        appendU16(out, 24); // bits per pixel
        appendU32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
        appendU32(out, offset);
        offset += static_cast<int>(bitmaps[i].size());
    }
    for (const QByteArray& data : bitmaps) {
        out.append(data);
    }
    return out;
}

// A BITMAPINFOHEADER of double height (colour rows, then mask rows), then the BGR rows bottom-up, then the mask.
QByteArray IconFile::bitmap(const QImage& image) {
    const int size = image.width();
    const int colourRow = rowBytes(size * 24);
    const int maskRow = rowBytes(size);
    QByteArray out;
    appendU32(out, bitmapInfoSize);
    appendU32(out, size);
    appendU32(out, size * 2);
    appendU16(out, 1);  // planes
    appendU16(out, 24); // bits per pixel
    appendU32(out, 0);  // no compression
    appendU32(out, (colourRow + maskRow) * size);
    appendU32(out, 0);
    appendU32(out, 0);
    appendU32(out, 0);
    appendU32(out, 0);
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
