// Reads a WAV file image held in memory.
#include "qt/wave_image.h"

#include <cstdint>

namespace {

// Four bytes "RIFF", four of length, which is not checked here, and four "WAVE".
constexpr qsizetype kRiffHeaderSize = 12;
constexpr qsizetype kChunkHeaderSize = 8;
constexpr qsizetype kFormatChunkSize = 16;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// In an extensible format chunk the actual format tag opens the sub-format identifier.
constexpr qsizetype kSubFormatOffset = 24;

std::uint32_t ReadLittleEndian(QByteArrayView bytes, qsizetype at, int width) {
    std::uint32_t value = 0;
    // Starts at the last byte, the most significant one: bytes 44 AC give 0xAC44, a rate of 44100.
    // The cast to an unsigned byte stops values from 0x80 up being sign-extended into the higher
    // bits. The caller must have checked that all the bytes exist.
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::optional<TSampleEncoding> EncodingOf(std::uint16_t tag, std::uint16_t bits) {
    if (tag == kFormatFloat && bits == 32) {
        return TSampleEncoding::Float;
    }
    // From here on the tag is PCM, so the bit count alone decides; 24-bit PCM, for one, has no
    // encoding here.
    if (tag != kFormatPcm) {
        return std::nullopt;
    }
    switch (bits) {
    case 8:
        return TSampleEncoding::UInt8;
    case 16:
        return TSampleEncoding::Int16;
    case 32:
        return TSampleEncoding::Int32;
    default:
        return std::nullopt;
    }
}

std::optional<TWaveFormat> ReadFormat(QByteArrayView chunk) {
    // The last field read, the bit count at 14, ends at byte 16.
    if (chunk.size() < kFormatChunkSize) {
        return std::nullopt;
    }
    auto tag = static_cast<std::uint16_t>(ReadLittleEndian(chunk, 0, 2));
    // An extensible chunk too short for its sub-format keeps its own tag, which EncodingOf
    // refuses.
    if (tag == kFormatExtensible && chunk.size() >= kSubFormatOffset + 2) {
        tag = static_cast<std::uint16_t>(ReadLittleEndian(chunk, kSubFormatOffset, 2));
    }
    const auto channels = static_cast<int>(ReadLittleEndian(chunk, 2, 2));
    const auto rate = static_cast<int>(ReadLittleEndian(chunk, 4, 4));
    const auto bits = static_cast<std::uint16_t>(ReadLittleEndian(chunk, 14, 2));
    const std::optional<TSampleEncoding> encoding = EncodingOf(tag, bits);
    // A rate above the int range turns negative in the cast and is refused here with zero.
    if (!encoding || channels <= 0 || rate <= 0) {
        return std::nullopt;
    }
    return TWaveFormat{rate, channels, *encoding};
}

} // namespace

std::optional<TWaveImage> ParseWaveImage(QByteArrayView image) {
    // The size is tested first because first() and sliced() require the bytes to be there.
    if (image.size() < kRiffHeaderSize || image.first(4) != "RIFF" || image.sliced(8, 4) != "WAVE") {
        return std::nullopt;
    }
    std::optional<TWaveFormat> format;
    qsizetype at = kRiffHeaderSize;
    // The difference is signed, so it also ends the loop when the padding of an odd last chunk
    // puts `at` one past the end.
    while (image.size() - at >= kChunkHeaderSize) {
        const QByteArrayView id = image.sliced(at, 4);
        const qsizetype declared = ReadLittleEndian(image, at + 4, 4);
        // A format chunk of 16 bytes at 12 has its body at 20, and the next chunk follows at 36.
        const qsizetype start = at + kChunkHeaderSize;
        // A chunk cut short by the end of the image keeps what is there.
        const qsizetype size = std::min(declared, image.size() - start);
        const QByteArrayView body = image.sliced(start, size);
        if (id == "fmt ") {
            format = ReadFormat(body);
        } else if (id == "data") {
            // The format must come before the samples; a format chunk that ReadFormat refused
            // counts as none.
            if (!format) {
                return std::nullopt;
            }
            return TWaveImage{*format, body};
        }
        // Chunks are padded to an even length.
        at = start + size + (size & 1);
    }
    return std::nullopt;
}
