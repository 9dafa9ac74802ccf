// Fuzz target: str_crypt_ansi is its own inverse and swaps only digits with digits and letters with letters.
#include "fuzz/fuzz_support.h"
#include "service/text_codecs.h"

#include <array>

namespace {

enum class TByteClass { Digit, Upper, Lower, Other };

TByteClass ClassOf(unsigned char byte) {
    if (byte >= '0' && byte <= '9') {
        return TByteClass::Digit;
    }
    if (byte >= 'A' && byte <= 'Z') {
        return TByteClass::Upper;
    }
    return (byte >= 'a' && byte <= 'z') ? TByteClass::Lower : TByteClass::Other;
}

using TPairTable = std::array<unsigned char, 256>;

// What the scrambler makes of each byte on its own.
TPairTable ScrambleEveryByte() {
    TPairTable table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        table[byte] = static_cast<unsigned char>(str_crypt_ansi(std::string(1, static_cast<char>(byte)))[0]);
    }
    return table;
}

// The pairing is fixed: each digit or letter has a partner of its own class other than itself, pairs work both
// ways, capitals pair like small letters, and every other byte stays.
void CheckPairing(const TPairTable& table) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const unsigned char partner = table[byte];
        const TByteClass kind = ClassOf(static_cast<unsigned char>(byte));
        FuzzCheck(table[partner] == byte, "every pair works both ways");
        FuzzCheck(ClassOf(partner) == kind, "digits stay digits and letters keep their case");
        FuzzCheck((kind == TByteClass::Other) == (partner == byte), "only digits and letters change, each to another");
        if (kind == TByteClass::Upper) {
            FuzzCheck(table[byte + 32] == partner + 32, "capitals pair like small letters");
        }
    }
}

const TPairTable& Pairing() {
    static const TPairTable table = [] {
        const TPairTable scrambled = ScrambleEveryByte();
        CheckPairing(scrambled);
        return scrambled;
    }();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string scrambled = str_crypt_ansi(text);
    FuzzCheck(scrambled.size() == text.size(), "scrambling keeps the length");
    for (std::size_t i = 0; i < size; ++i) {
        FuzzCheck(static_cast<unsigned char>(scrambled[i]) == Pairing()[data[i]], "each byte goes to its partner");
    }
    FuzzCheck(str_crypt_ansi(scrambled) == text, "scrambling twice gives the text back");
    return 0;
}
