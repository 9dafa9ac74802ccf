// Fuzz target: any byte string as a service reply, classified and read as a signal record in Windows-1252 and in code
// pages of several bytes a character, where a "|" may be the second byte of a character.
#include "fuzz/fuzz_support.h"
#include "service/code_page.h"
#include "service/reply.h"

namespace {

// The kind a reply must get, told from its first bytes alone.
TReplyKind ExpectedKind(const std::string& reply) {
    if (reply.starts_with("v1.7v")) {
        return TReplyKind::rkAccepted;
    }
    if (reply.starts_with("error:")) {
        return reply == "error:6" ? TReplyKind::rkInvalidPassword : TReplyKind::rkServiceError;
    }
    return TReplyKind::rkNoAnswer;
}

void CheckClassification(const std::string& reply) {
    const TClassifiedReply classified = ClassifyReply(reply);
    const TReplyKind expected = ExpectedKind(reply);
    FuzzCheck(classified.Kind == expected, "ClassifyReply gives the kind its first bytes call for");
    if (expected == TReplyKind::rkServiceError) {
        FuzzCheck(classified.ErrorText == AnsiToUnicode(reply), "a service error carries the whole reply");
    } else {
        FuzzCheck(classified.ErrorText.empty(), "only a service error carries a text");
    }
}

bool IsKnownSignal(const std::u16string& signal) {
    return signal == u"CALL" || signal == u"PUT" || signal == u"NO TRADE";
}

std::u16string ExpectedSignal(const std::u16string& code) {
    if (code == u"1") {
        return u"CALL";
    }
    return code == u"2" ? u"PUT" : u"NO TRADE";
}

// A trade-log line never holds what the reading cuts at.
bool IsCleanLine(std::u16string_view line) {
    return line.find_first_of(u";|\r\n") == std::u16string_view::npos;
}

// With ten fields or more every part of the record follows from fields 5 to 10; without field 10 the log is empty.
void CheckFullRecord(const TSignalRecord& record, const std::vector<std::u16string>& fields) {
    FuzzCheck(record.Criteria1 == (fields[5] == u"1"), "Criteria1 is field 5 being exactly 1");
    FuzzCheck(record.Criteria2 == (fields[6] == u"1"), "Criteria2 is field 6 being exactly 1");
    FuzzCheck(record.Criteria3 == (fields[7] == u"1"), "Criteria3 is field 7 being exactly 1");
    FuzzCheck(record.Criteria4 == (fields[8] == u"1"), "Criteria4 is field 8 being exactly 1");
    FuzzCheck(record.Signal == ExpectedSignal(fields[9]), "Signal follows field 9");
    const TTextLines expectedLog = fields.size() > 10 ? TTextLines(php_explode(u"|", fields[10])) : TTextLines();
    FuzzCheck(record.TradeLog == expectedLog, "TradeLog is field 10 cut at |");
}

// The record must be that of the plain reading: the whole reply through the code page, then cut.
void CheckRecord(const std::string& reply, TCodePage codePage) {
    const std::optional<TSignalRecord> record = ReadSignalRecord(reply, codePage);
    if (ExpectedKind(reply) != TReplyKind::rkAccepted) {
        return; // only accepted replies are read; the call above just has to survive the others
    }
    const std::vector<std::u16string> fields = php_explode(u";", AnsiToUnicode(reply, codePage));
    FuzzCheck(record.has_value() == (fields.size() >= 10), "a record is read exactly when the signal field is there");
    if (!record) {
        return;
    }
    FuzzCheck(IsKnownSignal(record->Signal), "Signal is CALL, PUT or NO TRADE");
    for (const std::u16string_view line : record->TradeLog) {
        FuzzCheck(IsCleanLine(line), "trade-log lines hold no separator and no line break");
    }
    CheckFullRecord(*record, fields);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    CheckClassification(reply);
    // The system's code page, Shift JIS (whose second bytes include "|"), GBK and UTF-8.
    for (const TCodePage codePage : {kSystemCodePage, 932u, 936u, 65001u}) {
        CheckRecord(reply, codePage);
    }
    return 0;
}
