// Tests of the classification of service replies and of the reading of the signal record.
#include "service/reply.h"
#include "tests/service/case_table.h"
#include "tests/util/text_lines_printer.h"

#include <gtest/gtest.h>

// Shows a record in failure messages.
void PrintTo(const TSignalRecord& record, std::ostream* os) {
    *os << "{" << record.Criteria1 << record.Criteria2 << record.Criteria3 << record.Criteria4 << ", "
        << testing::PrintToString(record.Signal) << ", " << testing::PrintToString(record.TradeLog) << "}";
}

namespace {

using TLines = std::vector<std::u16string>;

using TClassifyCase = TCase<std::string, TReplyKind>;

class ClassifyTest : public testing::TestWithParam<TClassifyCase> {};

TEST_P(ClassifyTest, tells_the_kind_from_the_first_bytes) {
    const TClassifiedReply classified = ClassifyReply(GetParam().Input);
    EXPECT_EQ(classified.Kind, GetParam().Expected);
    if (GetParam().Expected != TReplyKind::rkServiceError) {
        EXPECT_TRUE(classified.ErrorText.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyTest,
    testing::Values(
        TClassifyCase{"", TReplyKind::rkNoAnswer}, TClassifyCase{"v1.7", TReplyKind::rkNoAnswer},
        TClassifyCase{"v1.7v", TReplyKind::rkAccepted}, TClassifyCase{"v1.7vx;1;2", TReplyKind::rkAccepted},
        TClassifyCase{"V1.7V;1", TReplyKind::rkNoAnswer}, TClassifyCase{" v1.7v;1", TReplyKind::rkNoAnswer},
        TClassifyCase{"v1.6v;1", TReplyKind::rkNoAnswer}, TClassifyCase{"error:6", TReplyKind::rkInvalidPassword},
        TClassifyCase{"error:61", TReplyKind::rkServiceError}, TClassifyCase{"error:6\r\n", TReplyKind::rkServiceError},
        TClassifyCase{"error:", TReplyKind::rkServiceError},
        TClassifyCase{"error:maintenance", TReplyKind::rkServiceError},
        TClassifyCase{"Error:6", TReplyKind::rkNoAnswer}, TClassifyCase{"Error:", TReplyKind::rkNoAnswer},
        TClassifyCase{" error:6", TReplyKind::rkNoAnswer}, TClassifyCase{"<html>", TReplyKind::rkNoAnswer}));

TEST(ClassifyReply, service_error_carries_the_whole_reply_through_the_code_page) {
    EXPECT_EQ(ClassifyReply("error:6\r\n").ErrorText, u"error:6\r\n");
    EXPECT_EQ(ClassifyReply("error:").ErrorText, u"error:");
    EXPECT_EQ(ClassifyReply("error:caf\xE9 \x80").ErrorText, u"error:caf\u00E9 \u20AC");
}

TSignalRecord Record(bool criteria1, bool criteria2, bool criteria3, bool criteria4, std::u16string signal,
                     TLines tradeLog = {}) {
    return {criteria1, criteria2, criteria3, criteria4, std::move(signal), TTextLines(tradeLog)};
}

TEST(ReadSignalRecord, reads_criteria_signal_and_trade_log_of_eleven_fields) {
    EXPECT_EQ(ReadSignalRecord("v1.7v;a;b;c;d;1;0;1;x;2;first|second"),
              Record(true, false, true, false, u"PUT", {u"first", u"second"}));
}

TEST(ReadSignalRecord, compares_criteria_exactly) {
    EXPECT_EQ(ReadSignalRecord("v1.7v;a;b;c;d; 1;01;1 ;1;1;"), Record(false, false, false, true, u"CALL"));
}

TEST(ReadSignalRecord, line_break_inside_a_field_shifts_the_later_fields) {
    // Read as one field, "b" CR LF "c" would leave the criteria at 0, 1, 0, 2 and the signal at "log".
    EXPECT_EQ(ReadSignalRecord("v1.7v;a;b\r\nc;d;1;0;1;0;2;log"), Record(true, false, true, false, u"PUT", {u"log"}));
}

using TSignalCase = TCase<std::string, std::u16string>;

class SignalCodeTest : public testing::TestWithParam<TSignalCase> {};

TEST_P(SignalCodeTest, reads_field_nine) {
    const auto record = ReadSignalRecord("v1.7v;a;b;c;d;1;1;1;1;" + GetParam().Input + ";log");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Signal, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignalCodeTest,
                         testing::Values(TSignalCase{"1", u"CALL"}, TSignalCase{"2", u"PUT"},
                                         TSignalCase{"", u"NO TRADE"}, TSignalCase{"CALL", u"NO TRADE"},
                                         TSignalCase{"3", u"NO TRADE"}, TSignalCase{"01", u"NO TRADE"},
                                         TSignalCase{" 2", u"NO TRADE"}));

using TTradeLogCase = TCase<std::string, TLines>;

class TradeLogTest : public testing::TestWithParam<TTradeLogCase> {};

TEST_P(TradeLogTest, splits_field_ten_at_bars) {
    const auto record = ReadSignalRecord("v1.7v;a;b;c;d;1;1;1;1;1;" + GetParam().Input);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->TradeLog, TTextLines(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, TradeLogTest,
                         testing::Values(TTradeLogCase{"", {}}, TTradeLogCase{"word|", {u"word"}},
                                         TTradeLogCase{"|word", {u"", u"word"}},
                                         TTradeLogCase{"one||two", {u"one", u"", u"two"}},
                                         TTradeLogCase{"only;ignored;fields", {u"only"}},
                                         TTradeLogCase{"caf\xE9 \x80", {u"caf\u00E9 \u20AC"}}));

// A trade log in a given code page: the code page and the field's bytes.
using TCodePageLogCase = TCase<std::pair<TCodePage, std::string>, TLines>;

class CodePageTradeLogTest : public testing::TestWithParam<TCodePageLogCase> {};

// The reply is read through the code page whole before it is cut, so a character of two bytes whose second byte is
// the "|" stays one character, and a UTF-8 sequence reads as the character it spells.
TEST_P(CodePageTradeLogTest, reads_characters_of_several_bytes_whole) {
    const auto& [codePage, tradeLog] = GetParam().Input;
    const auto record = ReadSignalRecord("v1.7v;a;b;c;d;1;0;1;0;2;" + tradeLog, codePage);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, Record(true, false, true, false, u"PUT", GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePageTradeLogTest,
                         testing::Values(
                             // Shift JIS: katakana "po" and U+5012 end in 0x7C; U+8868 ends in 0x5C
                             TCodePageLogCase{{932, "\x83\x7C|\x93\x7C\x95\x5C|"}, {u"\u30DD", u"\u5012\u8868"}},
                             // a lead byte before a "|" takes it as its second byte: the bar cuts no line there
                             TCodePageLogCase{{932, "\x83|a|b"}, {u"\u30DDa", u"b"}},
                             // GBK: two Han characters, then U+4E85, which ends in 0x7C
                             TCodePageLogCase{{936, "\xD6\xD0\xCE\xC4|\x81\x7C|x"}, {u"\u4E2D\u6587", u"\u4E85", u"x"}},
                             // Unified Hangul and Big5
                             TCodePageLogCase{{949, "\xC7\xD1\xB1\xB9|x"}, {u"\uD55C\uAD6D", u"x"}},
                             TCodePageLogCase{{950, "\xCA\x7C|\xAB\x7C"}, {u"\u541C", u"\u54BD"}},
                             // UTF-8, a character beyond the 16-bit range included, and a byte that starts no character
                             TCodePageLogCase{{65001, "caf\xC3\xA9 \xE2\x82\xAC|\xF0\x9F\x98\x80|\xFF"},
                                              {u"caf\u00E9 \u20AC", u"\U0001F600", u"\uFFFD"}},
                             TCodePageLogCase{{1252, "caf\xE9 \x80|\x9F"}, {u"caf\u00E9 \u20AC", u"\u0178"}}));

TEST(ReadSignalRecord, bars_alone_give_as_many_empty_lines) {
    const auto record = ReadSignalRecord("v1.7v;a;b;c;d;1;1;1;1;1;" + std::string(100'000, '|'));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->TradeLog, TTextLines(TLines(100'000)));
}

using TShortCase = TCase<std::string, std::optional<TSignalRecord>>;

class ShortReplyTest : public testing::TestWithParam<TShortCase> {};

// A reply cut before its signal field tells nothing about the signal, so it reads as no record at all.
TEST_P(ShortReplyTest, reads_a_record_only_when_the_signal_field_is_there) {
    EXPECT_EQ(ReadSignalRecord(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortReplyTest,
    testing::Values(TShortCase{"v1.7v", std::nullopt}, TShortCase{"v1.7v;a;b;c", std::nullopt},
                    TShortCase{"v1.7v;a;b;c;d", std::nullopt}, TShortCase{"v1.7v;a;b;c;d;1", std::nullopt},
                    TShortCase{"v1.7v;a;b;c;d;1;1;1;1", std::nullopt},
                    // a final ";" or line break adds no empty field: still nine
                    TShortCase{"v1.7v;a;b;c;d;1;1;1;1;", std::nullopt},
                    TShortCase{"v1.7v;a;b;c;d;1;1;1;1\r\n", std::nullopt},
                    TShortCase{"v1.7v;a;b;c;d;1;1;1;1;1", Record(true, true, true, true, u"CALL")},
                    // an empty trade log after a final ";" is no field: ten fields, read with an empty log
                    TShortCase{"v1.7v;;;;;1;0;1;1;2;", Record(true, false, true, true, u"PUT")},
                    TShortCase{"v1.7v;a;b;c;d;1;1;1;1;2;log|x;more",
                               Record(true, true, true, true, u"PUT", {u"log", u"x"})}));

TEST(ReadSignalRecord, reads_nothing_from_replies_that_are_not_accepted) {
    EXPECT_FALSE(ReadSignalRecord(""));
    EXPECT_FALSE(ReadSignalRecord("error:6;a;b;c;d;1;1;1;1;1;log"));
    EXPECT_FALSE(ReadSignalRecord("V1.7V;a;b;c;d;1;1;1;1;1;log"));
}

} // namespace
