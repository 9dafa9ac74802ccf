// Shared pieces of the fuzz targets: turning fuzz bytes into texts and stopping loudly when a property fails.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>

// Ends the run with a message when a stated property does not hold; libFuzzer keeps the input as the artifact.
inline void FuzzCheck(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property violated: %s\n", property);
        std::abort();
    }
}

// Reads the bytes as UTF-16 code units, two bytes each, low byte first; an odd last byte is dropped.
inline std::u16string BytesAsUtf16(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(static_cast<char16_t>(low | (high << 8)));
    }
    return text;
}

// Builds a text of up to `maxUnits` code units, mostly drawn from `common` so that the characters the code under
// test looks for meet often, with now and then an arbitrary code unit from the next two bytes.
inline std::u16string ConsumeMixedText(FuzzedDataProvider& input, std::u16string_view common, std::size_t maxUnits) {
    std::u16string text;
    while (text.size() < maxUnits && input.remaining_bytes() > 0) {
        const auto pick = input.ConsumeIntegral<std::uint8_t>();
        if (pick < 0xC0 && !common.empty()) {
            text.push_back(common[pick % common.size()]);
        } else {
            text.push_back(input.ConsumeIntegral<char16_t>());
        }
    }
    return text;
}
