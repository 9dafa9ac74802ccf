// The service reply: its classification, the split rule and the reading of the signal record.
#pragma once

#include "service/code_page.h"
#include "service/text_lines.h"

#include <optional>
#include <string>
#include <vector>

// The kind of one service reply.
enum class TReplyKind { rkAccepted, rkInvalidPassword, rkServiceError, rkNoAnswer };

// A classified reply; ErrorText holds the whole reply as UTF-16 for rkServiceError and is empty otherwise.
struct TClassifiedReply {
    TReplyKind Kind = TReplyKind::rkNoAnswer;
    std::u16string ErrorText;
};

// What a refresh reads from an accepted reply.
struct TSignalRecord {
    bool Criteria1 = false;
    bool Criteria2 = false;
    bool Criteria3 = false;
    bool Criteria4 = false;
    std::u16string Signal = u"NO TRADE";
    TTextLines TradeLog;

    bool operator==(const TSignalRecord&) const = default;
};

// Replaces every occurrence of `search` in `subject`, found from the left without overlap.
std::u16string php_str_replace(std::u16string search, std::u16string replace, std::u16string subject);

// Cuts `str` at every `separator` and at every line break (CR LF, lone CR, lone LF).
std::vector<std::u16string> php_explode(std::u16string separator, std::u16string str);

// Tells the kind of an 8-bit service reply.
TClassifiedReply ClassifyReply(const std::string& web_res);

// Reads the signal record of an accepted reply in the system code page; no value for any other reply or one with
// fewer than ten fields (the signal is field 9). Ten fields give a record with an empty trade log. Memory and time
// grow in proportion to the reply: it is read into UTF-16 once, and the trade log is stored once, in one text and
// four bytes a line.
std::optional<TSignalRecord> ReadSignalRecord(const std::string& web_res);

// The same for a reply in `codePage`: the whole reply is read through the code page first and then cut, so that no
// character of several bytes is ever cut or read byte by byte.
std::optional<TSignalRecord> ReadSignalRecord(const std::string& web_res, TCodePage codePage);
