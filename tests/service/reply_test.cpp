// Tests of the classification of service replies and of the reading of the signal record.
#include "service/reply.h"

#include <gtest/gtest.h>

namespace {

using TLines = std::vector<std::u16string>;

struct TClassifyCase {
    std::string Reply;
    TReplyKind Kind;
};

// Names the case in test output.
void PrintTo(const TClassifyCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.Reply);
}

class ClassifyTest : public testing::TestWithParam<TClassifyCase> {};

TEST_P(ClassifyTest, tells_the_kind_from_the_first_bytes) {
    const TClassifiedReply classified = ClassifyReply(GetParam().Reply);
    EXPECT_EQ(classified.Kind, GetParam().Kind);
    if (GetParam().Kind != TReplyKind::rkServiceError) {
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

TEST(ReadSignalRecord, reads_criteria_signal_and_trade_log_of_eleven_fields) {
    const auto record = ReadSignalRecord("v1.7v;a;b;c;d;1;0;1;x;2;first|second");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->Criteria1);
    EXPECT_FALSE(record->Criteria2);
    EXPECT_TRUE(record->Criteria3);
    EXPECT_FALSE(record->Criteria4);
    EXPECT_EQ(record->Signal, u"PUT");
    EXPECT_EQ(record->TradeLog, (TLines{u"first", u"second"}));
}

TEST(ReadSignalRecord, compares_criteria_exactly) {
    const auto record = ReadSignalRecord("v1.7v;a;b;c;d; 1;01;1 ;1;1;");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->Criteria1);
    EXPECT_FALSE(record->Criteria2);
    EXPECT_FALSE(record->Criteria3);
    EXPECT_TRUE(record->Criteria4);
}

struct TSignalCase {
    std::string Code;
    std::u16string Signal;
};

// Names the case in test output.
void PrintTo(const TSignalCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.Code);
}

class SignalCodeTest : public testing::TestWithParam<TSignalCase> {};

TEST_P(SignalCodeTest, reads_field_nine) {
    const auto record = ReadSignalRecord("v1.7v;a;b;c;d;1;1;1;1;" + GetParam().Code + ";log");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Signal, GetParam().Signal);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignalCodeTest,
                         testing::Values(TSignalCase{"1", u"CALL"}, TSignalCase{"2", u"PUT"},
                                         TSignalCase{"", u"NO TRADE"}, TSignalCase{"CALL", u"NO TRADE"},
                                         TSignalCase{"3", u"NO TRADE"}, TSignalCase{"01", u"NO TRADE"},
                                         TSignalCase{" 2", u"NO TRADE"}));

struct TTradeLogCase {
    std::string Field;
    TLines Lines;
};

// Names the case in test output.
void PrintTo(const TTradeLogCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.Field);
}

class TradeLogTest : public testing::TestWithParam<TTradeLogCase> {};

TEST_P(TradeLogTest, splits_field_ten_at_bars) {
    const auto record = ReadSignalRecord("v1.7v;a;b;c;d;1;1;1;1;1;" + GetParam().Field);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->TradeLog, GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, TradeLogTest,
                         testing::Values(TTradeLogCase{"", {}}, TTradeLogCase{"word|", {u"word"}},
                                         TTradeLogCase{"|word", {u"", u"word"}},
                                         TTradeLogCase{"one||two", {u"one", u"", u"two"}},
                                         TTradeLogCase{"only;ignored;fields", {u"only"}},
                                         TTradeLogCase{"caf\xE9 \x80", {u"caf\u00E9 \u20AC"}}));

TEST(ReadSignalRecord, line_break_inside_a_field_shifts_the_later_fields) {
    // Read as one field, "b" CR LF "c" would leave the criteria at 0, 1, 0, 2 and the signal at "log".
    const auto record = ReadSignalRecord("v1.7v;a;b\r\nc;d;1;0;1;0;2;log");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->Criteria1);
    EXPECT_FALSE(record->Criteria2);
    EXPECT_TRUE(record->Criteria3);
    EXPECT_FALSE(record->Criteria4);
    EXPECT_EQ(record->Signal, u"PUT");
    EXPECT_EQ(record->TradeLog, TLines{u"log"});
}

struct TShortCase {
    std::string Reply;
    bool Read;
    bool Criteria1;
    bool Criteria4;
    std::u16string Signal;
    TLines TradeLog;
};

// Names the case in test output.
void PrintTo(const TShortCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.Reply);
}

class ShortReplyTest : public testing::TestWithParam<TShortCase> {};

TEST_P(ShortReplyTest, reads_present_fields_and_takes_missing_ones_as_empty) {
    const TShortCase& c = GetParam();
    const auto record = ReadSignalRecord(c.Reply);
    ASSERT_EQ(record.has_value(), c.Read);
    if (!record)
        return;
    EXPECT_EQ(record->Criteria1, c.Criteria1);
    EXPECT_EQ(record->Criteria4, c.Criteria4);
    EXPECT_EQ(record->Signal, c.Signal);
    EXPECT_EQ(record->TradeLog, c.TradeLog);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortReplyTest,
    testing::Values(TShortCase{"v1.7v", false, false, false, u"", {}},
                    TShortCase{"v1.7v;a;b;c", false, false, false, u"", {}},
                    TShortCase{"v1.7v;a;b;c;d", true, false, false, u"NO TRADE", {}},
                    TShortCase{"v1.7v;a;b;c;d;1", true, true, false, u"NO TRADE", {}},
                    TShortCase{"v1.7v;a;b;c;d;1;1;1;1", true, true, true, u"NO TRADE", {}},
                    TShortCase{"v1.7v;a;b;c;d;1;1;1;1;1", true, true, true, u"CALL", {}},
                    // an empty trade log after a final ";" is no field: ten fields
                    TShortCase{"v1.7v;;;;;1;1;1;1;1;", true, true, true, u"CALL", {}},
                    TShortCase{"v1.7v;a;b;c;d;1;1;1;1;2;log|x;more", true, true, true, u"PUT", {u"log", u"x"}}));

TEST(ReadSignalRecord, reads_nothing_from_replies_that_are_not_accepted) {
    EXPECT_FALSE(ReadSignalRecord(""));
    EXPECT_FALSE(ReadSignalRecord("error:6;a;b;c;d;1;1;1;1;1;log"));
    EXPECT_FALSE(ReadSignalRecord("V1.7V;a;b;c;d;1;1;1;1;1;log"));
}

} // namespace
