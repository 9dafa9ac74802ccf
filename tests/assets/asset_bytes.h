// Test helpers: the committed asset files and little-endian numbers read from raw bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace varnolite::assettest {

// Contents of a file under the committed assets folder; empty when it cannot be read.
QByteArray CommittedAsset(const QString& relativePath);

// Contents of any file; empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// Little-endian numbers at a byte offset; offsets past the end read as zero bytes, so a short file fails the
// checks instead of crashing them.
std::uint16_t U16At(const QByteArray& bytes, qsizetype offset);
std::uint32_t U32At(const QByteArray& bytes, qsizetype offset);

// Big-endian 16-bit number, as JPEG and PNG store them.
std::uint16_t BigU16At(const QByteArray& bytes, qsizetype offset);
std::uint32_t BigU32At(const QByteArray& bytes, qsizetype offset);

} // namespace varnolite::assettest
