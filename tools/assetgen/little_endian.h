// Appends numbers in little-endian byte order, as the RIFF and Windows icon formats store them.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace varnolite::assetgen {

inline void AppendU16(QByteArray& out, std::uint32_t value) {
    out.append(static_cast<char>(value & 0xFFU));
    out.append(static_cast<char>((value >> 8U) & 0xFFU));
}

inline void AppendU32(QByteArray& out, std::uint32_t value) {
    AppendU16(out, value & 0xFFFFU);
    AppendU16(out, value >> 16U);
}

} // namespace varnolite::assetgen
