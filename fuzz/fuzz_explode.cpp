// Fuzz target: php_explode with a random separator and text, against a plain model of the split rule.
#include "fuzz/fuzz_support.h"
#include "service/reply.h"
#include "tests/util/split_rule_reference.h"

namespace {

// Every separator occurrence, found from the left without overlap, becomes a line break.
std::u16string ModelReplaceSeparators(const std::u16string& separator, const std::u16string& text) {
    if (separator.empty()) {
        return text;
    }
    std::u16string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::u16string::npos; at = text.find(separator, from)) {
        result.append(text, from, at - from).append(u"\r\n");
        from = at + separator.size();
    }
    return result.append(text, from, std::u16string::npos);
}

bool HoldsLineBreak(const std::u16string& piece) {
    return piece.find_first_of(u"\r\n") != std::u16string::npos;
}

void CheckPieces(const std::u16string& separator, const std::u16string& text,
                 const std::vector<std::u16string>& pieces) {
    std::size_t keptUnits = 0;
    for (const std::u16string& piece : pieces) {
        FuzzCheck(!HoldsLineBreak(piece), "no piece holds a line break");
        FuzzCheck(separator.empty() || piece.find(separator) == std::u16string::npos, "no piece holds the separator");
        keptUnits += piece.size();
    }
    FuzzCheck(keptUnits <= text.size(), "the pieces never hold more than the text");
    FuzzCheck(text.empty() == pieces.empty(), "only the empty text gives no pieces");
    FuzzCheck(pieces == varnolite::reference::SplitLines(ModelReplaceSeparators(separator, text)),
              "pieces follow the split rule");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Few distinct characters, so that separators made of them meet the text often and overlap with it.
    constexpr std::u16string_view kCommon = u";|\r\nab";
    const auto separatorLength = input.ConsumeIntegralInRange<std::size_t>(0, 3);
    const std::u16string separator = ConsumeMixedText(input, kCommon, separatorLength);
    const std::u16string text = ConsumeMixedText(input, kCommon, 4096);
    CheckPieces(separator, text, php_explode(separator, text));
    return 0;
}
