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
// A reply is read only when it holds the signal; the trade log after it may be missing.
constexpr std::size_t kFewestFields = kSignalField + 1;

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Calls `onPiece` with each piece of `text` cut at every `separator` and every line break, in order, until it
// returns false. The pieces are those of replacing every separator (found from the left without overlap) by CR LF
// and then cutting the result into lines, where a line ends at a CR, an LF or the end and one CR and then one LF
// after it are skipped. No replaced text is built: a separator acts as that CR LF in place. A piece never spans a
// separator or a line break, so every piece is a part of `text` itself.
template <typename TChar, typename TOnPiece>
void ForEachPiece(std::basic_string_view<TChar> text, std::basic_string_view<TChar> separator, TOnPiece onPiece) {
    constexpr TChar kCr = TChar('\r');
    constexpr TChar kLf = TChar('\n');
    constexpr TChar kLineBreaks[] = {kCr, kLf};
    const std::basic_string_view<TChar> breaks(kLineBreaks, 2);
    using TView = std::basic_string_view<TChar>;
    const auto matchFrom = [&](std::size_t from) {
        return separator.empty() ? TView::npos : text.find(separator, from);
    };
    // The next separator and the next CR or LF are each looked for again only once passed, so that a text without
    // line breaks is not searched to its end for every piece.
    std::size_t match = matchFrom(0);
    std::size_t lineBreak = text.find_first_of(breaks);
    std::size_t position = 0;
    while (position < text.size()) {
        if (lineBreak < position) {
            lineBreak = text.find_first_of(breaks, position);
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
        if (text[position] == kCr) {
            ++position;
        }
        // The LF is the text's own only when no separator (whose replacement starts with a CR) begins here.
        if (position < text.size() && position != match && text[position] == kLf) {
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

std::u16string SignalOfCode(std::u16string_view code) {
    if (code == u"1") {
        return u"CALL";
    }
    if (code == u"2") {
        return u"PUT";
    }
    return u"NO TRADE";
}

// The trade-log field cut into lines by the split rule with the separator "|". The field holds no line break, since
// the fields were cut at every one, so its lines end at "|" alone, and a final "|" ends the last line rather than
// starting an empty one. The lines are counted first and stored once, in one allocation each for their text and
// their ends: a log of millions of empty lines must not stand in memory twice while it grows.
TTextLines TradeLogOf(std::u16string_view field) {
    constexpr char16_t kBar = u'|';
    const auto bars = static_cast<std::size_t>(std::count(field.begin(), field.end(), kBar));
    const bool endsWithBar = !field.empty() && field.back() == kBar;
    const std::size_t lines = field.empty() ? 0 : bars + (endsWithBar ? 0 : 1);
    TTextLines::TBuilder log(lines, field.size() - bars);
    ForEachPiece(field, std::u16string_view(&kBar, 1), [&](std::u16string_view line) {
        log.Add(line);
        return true;
    });
    return log.Finish();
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
    return ReadSignalRecord(web_res, kSystemCodePage);
}

std::optional<TSignalRecord> ReadSignalRecord(const std::string& web_res, TCodePage codePage) {
    if (ClassifyReply(web_res).Kind != TReplyKind::rkAccepted) {
        return std::nullopt;
    }
    // The whole reply is read through the code page before it is cut: in a double-byte code page the second byte of
    // a character may be a "|", and a UTF-8 character is several bytes, so no byte can be read or cut on its own.
    // Only the fields up to the trade log are taken; whatever follows it is never looked at.
    const std::u16string reply = AnsiToUnicode(web_res, codePage);
    std::vector<std::u16string_view> SL;
    SL.reserve(kTradeLogField + 1);
    ForEachPiece(std::u16string_view(reply), std::u16string_view(u";"), [&](std::u16string_view field) {
        SL.push_back(field);
        return SL.size() <= kTradeLogField;
    });
    // Without the signal nothing about it is known: a reply cut short reads as none at all.
    if (SL.size() < kFewestFields) {
        return std::nullopt;
    }
    TSignalRecord record;
    record.Criteria1 = SL[kFirstCriterionField] == u"1";
    record.Criteria2 = SL[kFirstCriterionField + 1] == u"1";
    record.Criteria3 = SL[kFirstCriterionField + 2] == u"1";
    record.Criteria4 = SL[kFirstCriterionField + 3] == u"1";
    record.Signal = SignalOfCode(SL[kSignalField]);
    // An empty trade log after the last ";" is no field: ten fields read as a record with an empty log.
    if (SL.size() > kTradeLogField) {
        record.TradeLog = TradeLogOf(SL[kTradeLogField]);
    }
    return record;
}
