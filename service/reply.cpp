// The service reply: its classification, the split rule and the reading of the signal record.
#include "service/reply.h"

#include "service/code_page.h"

namespace {

constexpr std::string_view VersionTag = "v1.7v";
constexpr std::string_view ErrorPrefix = "error:";
constexpr std::string_view InvalidPasswordReply = "error:6";

// Fields of a signal reply, counted from 0.
constexpr std::size_t FirstCriterionField = 5;
constexpr std::size_t SignalField = 9;
constexpr std::size_t TradeLogField = 10;
constexpr std::size_t FewestFields = 5;

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Cuts a text into lines: each line ends at a CR, an LF or the end; one CR and then one LF after it are skipped.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t end = std::min(text.find_first_of(u"\r\n", position), text.size());
        lines.push_back(text.substr(position, end - position));
        position = end;
        if (position < text.size() && text[position] == u'\r')
            ++position;
        if (position < text.size() && text[position] == u'\n')
            ++position;
    }
    return lines;
}

// A missing field reads as the empty text, so a short reply yields criteria not met, no trade and no log.
std::u16string FieldOrEmpty(const std::vector<std::u16string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::u16string();
}

std::u16string SignalOfCode(const std::u16string& code) {
    if (code == u"1")
        return u"CALL";
    if (code == u"2")
        return u"PUT";
    return u"NO TRADE";
}

} // namespace

std::u16string php_str_replace(std::u16string search, std::u16string replace, std::u16string subject) {
    if (search.empty())
        return subject;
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
    return SplitLines(php_str_replace(std::move(separator), u"\r\n", std::move(str)));
}

TClassifiedReply ClassifyReply(const std::string& web_res) {
    if (StartsWith(web_res, VersionTag))
        return {TReplyKind::rkAccepted, {}};
    if (!StartsWith(web_res, ErrorPrefix))
        return {TReplyKind::rkNoAnswer, {}};
    if (web_res == InvalidPasswordReply)
        return {TReplyKind::rkInvalidPassword, {}};
    return {TReplyKind::rkServiceError, AnsiToUnicode(web_res)};
}

std::optional<TSignalRecord> ReadSignalRecord(const std::string& web_res) {
    if (ClassifyReply(web_res).Kind != TReplyKind::rkAccepted)
        return std::nullopt;
    const std::vector<std::u16string> SL = php_explode(u";", AnsiToUnicode(web_res));
    if (SL.size() < FewestFields)
        return std::nullopt;
    TSignalRecord record;
    record.Criteria1 = FieldOrEmpty(SL, FirstCriterionField) == u"1";
    record.Criteria2 = FieldOrEmpty(SL, FirstCriterionField + 1) == u"1";
    record.Criteria3 = FieldOrEmpty(SL, FirstCriterionField + 2) == u"1";
    record.Criteria4 = FieldOrEmpty(SL, FirstCriterionField + 3) == u"1";
    record.Signal = SignalOfCode(FieldOrEmpty(SL, SignalField));
    record.TradeLog = php_explode(u"|", FieldOrEmpty(SL, TradeLogField));
    return record;
}
