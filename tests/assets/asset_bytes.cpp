// Test helpers: the committed asset files and little-endian numbers read from raw bytes.
#include "asset_bytes.h"

#include <QFile>

namespace varnolite::assettest {

namespace {
std::uint32_t byteAt(const QByteArray& bytes, qsizetype offset) {
    return offset >= 0 && offset < bytes.size() ? static_cast<std::uint8_t>(bytes[offset]) : 0U;
}
} // namespace

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QByteArray committedAsset(const QString& relativePath) {
    return fileBytes(QStringLiteral(VARNOLITE_ASSETS_DIR "/") + relativePath);
}

std::uint16_t u16At(const QByteArray& bytes, qsizetype offset) {
    return static_cast<std::uint16_t>(byteAt(bytes, offset) | (byteAt(bytes, offset + 1) << 8U));
}

std::uint32_t u32At(const QByteArray& bytes, qsizetype offset) {
    return u16At(bytes, offset) | (static_cast<std::uint32_t>(u16At(bytes, offset + 2)) << 16U);
}

std::uint16_t bigU16At(const QByteArray& bytes, qsizetype offset) {
    return static_cast<std::uint16_t>((byteAt(bytes, offset) << 8U) | byteAt(bytes, offset + 1));
}

std::uint32_t bigU32At(const QByteArray& bytes, qsizetype offset) {
    return (static_cast<std::uint32_t>(bigU16At(bytes, offset)) << 16U) | bigU16At(bytes, offset + 2);
}

} // namespace varnolite::assettest
