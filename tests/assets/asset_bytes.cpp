// Test helpers: the committed asset files and little-endian numbers read from raw bytes.
#include "tests/assets/asset_bytes.h"

#include <QFile>

namespace varnolite::assettest {

namespace {
// The cast to an unsigned byte stops sign extension, so 0xFF reads as 255 and not -1. Negative
// offsets also give 0.
std::uint32_t ByteAt(const QByteArray& bytes, qsizetype offset) {
    return offset >= 0 && offset < bytes.size() ? static_cast<std::uint8_t>(bytes[offset]) : 0U;
}
} // namespace

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QByteArray CommittedAsset(const QString& relativePath) {
    // The folder macro must expand to a string literal, since it is joined to the "/" at compile
    // time.
    return FileBytes(QStringLiteral(VARNOLITE_ASSETS_DIR "/") + relativePath);
}

std::uint16_t U16At(const QByteArray& bytes, qsizetype offset) {
    return static_cast<std::uint16_t>(ByteAt(bytes, offset) | (ByteAt(bytes, offset + 1) << 8U));
}

std::uint32_t U32At(const QByteArray& bytes, qsizetype offset) {
    // The high half is widened before the shift; as a 16-bit value it would be promoted to signed
    // int, and a set top bit would not fit.
    return U16At(bytes, offset) | (static_cast<std::uint32_t>(U16At(bytes, offset + 2)) << 16U);
}

std::uint16_t BigU16At(const QByteArray& bytes, qsizetype offset) {
    return static_cast<std::uint16_t>((ByteAt(bytes, offset) << 8U) | ByteAt(bytes, offset + 1));
}

std::uint32_t BigU32At(const QByteArray& bytes, qsizetype offset) {
    return (static_cast<std::uint32_t>(BigU16At(bytes, offset)) << 16U) | BigU16At(bytes, offset + 2);
}

} // namespace varnolite::assettest
