// The service reply: its classification, the split rule and the reading of the signal record.
#include "service/reply.h"

#include "service/code_page.h"

#include <algorithm>

namespace {

constexpr std::string_view kVersionTag = "v1.7v";
constexpr std::string_view kErrorPrefix = "error:";
constexpr std::string_view kInvalidPasswordReply = "error:6";

// Fields of a signal reply, counted from 0.
constexpr std::size_t kFirstCriterionField = 5;
constexpr std::size_t kSignalField = 9;
constexpr std::size_t kTradeLogField = 10;
constexpr std::size_t kFewestFields = 5;

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Calls `onPiece` with each piece of `text` cut at every `separator` and every line break, in order, until it
// returns false. The pieces are those of replacing every separator (found from the left without overlap) by CR LF
// and then cutting the result into lines, where a line ends at a CR, an LF or the end and one CR and then one LF
// after it are skipped. No replaced text is built: a separator acts as that CR LF in place. A piece never spans a
// separator or a line break, so every piece is a part of `text` itself.
template <typename TOnPiece>
void ForEachPiece(std::u16string_view text, std::u16string_view separator, TOnPiece onPiece) {
    const auto matchFrom = [&](std::size_t from) {
        return separator.empty() ? std::u16string_view::npos : text.find(separator, from);
    };
    // The next separator and the next CR or LF are each looked for again only once passed, so that a text without
    // line breaks is not searched to its end for every piece.
    std::size_t match = matchFrom(0);
    std::size_t lineBreak = text.find_first_of(u"\r\n");
    std::size_t position = 0;
    while (position < text.size()) {
        if (lineBreak < position) {
            lineBreak = text.find_first_of(u"\r\n", position);
        }
        // Separators are found before line breaks: a CR or LF that belongs to a separator is replaced with it.
        const std::size_t end = std::min({lineBreak, match, text.size()});
        if (!onPiece(text.substr(position, end - position))) {
            return;
        }
        position = end;
        if (position == text.size()) {
            return;
        }
        if (position == match) {
            // The separator's CR and LF are both skipped; matching resumes after it, as the replacement does.
            position += separator.size();
            match = matchFrom(position);
            continue;
        }
        if (text[position] == u'\r') {
            ++position;
        }
        // The LF is the text's own only when no separator (whose replacement starts with a CR) begins here.
        if (position < text.size() && position != match && text[position] == u'\n') {
            ++position;
        }
    }
}

std::vector<std::u16string> Explode(std::u16string_view separator, std::u16string_view text) {
    std::vector<std::u16string> pieces;
    ForEachPiece(text, separator, [&](std::u16string_view piece) {
        pieces.emplace_back(piece);
        return true;
    });
    return pieces;
}

// A missing field reads as the empty text, so a short reply yields criteria not met, no trade and no log.
std::u16string_view FieldOrEmpty(const std::vector<std::u16string_view>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::u16string_view();
}

std::u16string SignalOfCode(std::u16string_view code) {
    if (code == u"1") {
        return u"CALL";
    }
    if (code == u"2") {
        return u"PUT";
    }
    return u"NO TRADE";
}

} // namespace

std::u16string php_str_replace(std::u16string search, std::u16string replace, std::u16string subject) {
    if (search.empty()) {
        return subject;
    }
    std::u16string result;
    result.reserve(subject.size());
    std::size_t position = 0;
    for (std::size_t found = subject.find(search); found != std::u16string::npos;
         found = subject.find(search, position)) {
        result.append(subject, position, found - position).append(replace);
        position = found + search.size();
    }
    result.append(subject, position);
    return result;
}

std::vector<std::u16string> php_explode(std::u16string separator, std::u16string str) {
    return Explode(separator, str);
}

TClassifiedReply ClassifyReply(const std::string& web_res) {
    if (StartsWith(web_res, kVersionTag)) {
        return {TReplyKind::rkAccepted, {}};
    }
    if (!StartsWith(web_res, kErrorPrefix)) {
        return {TReplyKind::rkNoAnswer, {}};
    }
    if (web_res == kInvalidPasswordReply) {
        return {TReplyKind::rkInvalidPassword, {}};
    }
    return {TReplyKind::rkServiceError, AnsiToUnicode(web_res)};
}

std::optional<TSignalRecord> ReadSignalRecord(const std::string& web_res) {
    if (ClassifyReply(web_res).Kind != TReplyKind::rkAccepted) {
        return std::nullopt;
    }
    const std::u16string text = AnsiToUnicode(web_res);
    // Only the fields up to the trade log are read; whatever follows it is never looked at.
    std::vector<std::u16string_view> SL;
    SL.reserve(kTradeLogField + 1);
    ForEachPiece(text, u";", [&](std::u16string_view field) {
        SL.push_back(field);
        return SL.size() <= kTradeLogField;
    });
    if (SL.size() < kFewestFields) {
        return std::nullopt;
    }
    TSignalRecord record;
    record.Criteria1 = FieldOrEmpty(SL, kFirstCriterionField) == u"1";
    record.Criteria2 = FieldOrEmpty(SL, kFirstCriterionField + 1) == u"1";
    record.Criteria3 = FieldOrEmpty(SL, kFirstCriterionField + 2) == u"1";
    record.Criteria4 = FieldOrEmpty(SL, kFirstCriterionField + 3) == u"1";
    record.Signal = SignalOfCode(FieldOrEmpty(SL, kSignalField));
    record.TradeLog = Explode(u"|", FieldOrEmpty(SL, kTradeLogField));
    return record;
}
