// Fuzz target: Decode64 on texts mostly made of its alphabet, against a plain model of the bit accumulator.
#include "fuzz/fuzz_support.h"
#include "service/text_codecs.h"

namespace {

// Length of the part of `text` before its first character outside the alphabet.
std::size_t AlphabetPrefixLength(const std::u16string& text) {
    const std::size_t stop = text.find_first_not_of(Codes64);
    return stop == std::u16string::npos ? text.size() : stop;
}

// Six bits per symbol, a character out for every eight bits gathered, leftover bits dropped.
std::u16string ModelDecode(const std::u16string& text) {
    std::u16string result;
    unsigned accumulator = 0;
    int bits = 0;
    const std::size_t symbols = AlphabetPrefixLength(text);
    for (std::size_t i = 0; i < symbols; ++i) {
        accumulator = (accumulator << 6) | static_cast<unsigned>(Codes64.find(text[i]));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            result.push_back(static_cast<char16_t>(accumulator >> bits));
            accumulator &= (1u << bits) - 1;
        }
    }
    return result;
}

bool AllBytes(const std::u16string& text) {
    for (const char16_t unit : text) {
        if (unit > 255) {
            return false;
        }
    }
    return true;
}

void CheckDecoding(const std::u16string& text) {
    const std::u16string decoded = Decode64(text);
    const std::size_t symbols = AlphabetPrefixLength(text);
    FuzzCheck(AllBytes(decoded), "every decoded character has a code from 0 to 255");
    FuzzCheck(decoded.size() == symbols * 6 / 8, "every four symbols give three characters");
    FuzzCheck(decoded == Decode64(text.substr(0, symbols)), "decoding stops at the first character outside");
    FuzzCheck(decoded == ModelDecode(text), "decoding follows the bit accumulator");
    FuzzCheck(Decode64(Encode64(decoded)) == decoded, "Encode64 writes what Decode64 reads back");
}

void CheckPrefix(const std::u16string& text, std::size_t cut) {
    const std::u16string whole = Decode64(text);
    FuzzCheck(whole.starts_with(Decode64(text.substr(0, cut))), "a prefix decodes to a prefix");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto cut = input.ConsumeIntegral<std::uint16_t>();
    const std::u16string text = ConsumeMixedText(input, Codes64, 4096);
    CheckDecoding(text);
    CheckPrefix(text, text.empty() ? 0 : cut % (text.size() + 1));
    return 0;
}
