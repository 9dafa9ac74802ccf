// Tests of the signal history's lines and time stamps: CSV fields quoted where they must be, UTF-8, ISO 8601 times.
#include "service/local_time_stamp.h"
#include "service/signal_history_line.h"
#include "tests/service/case_table.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using TLineCase = TCase<TShownSignal, std::string>;

// Tables of inputs are run through SignalHistoryLine and IsoLocalTime, and the results are
// compared byte for byte with the expected text. The line tests pass a ready-made stamp, so they
// depend neither on the clock nor on the stamp's own formatting, which has a table of its own. The
// heading is checked as one literal, whose eight columns must keep the order of the fields in the
// lines.
class SignalHistoryLineTest : public testing::TestWithParam<TLineCase> {};

TEST_P(SignalHistoryLineTest, writes_the_fields_in_heading_order_quoted_where_needed) {
    // This literal must equal kStamp below, from which the expected lines are built.
    EXPECT_EQ(SignalHistoryLine("2026-12-18T11:29:10+01:00", GetParam().Input), GetParam().Expected);
}

constexpr const char* kStamp = "2026-12-18T11:29:10+01:00";

// A comma, a double quote, LF or CR brings quotes around a field; spaces and an empty field don't.
// Inner quotes are doubled, so Eur "spot" becomes "Eur ""spot""". A quoted break stays as it is,
// so one record may span two lines of text. Empty braces leave all four criteria false, written as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignalHistoryLineTest,
    testing::Values(
        TLineCase{{u"Gbp/Usd", {true, false, true, true}, u"PUT", true},
                  std::string(kStamp) + ",Gbp/Usd,1,0,1,1,PUT,1\n"},
        TLineCase{{u"", {false, false, false, false}, u"NO TRADE", false},
                  std::string(kStamp) + ",,0,0,0,0,NO TRADE,0\n"},
        TLineCase{{u"Eur/Usd", {true, true, true, true}, u"CALL, now", false},
                  std::string(kStamp) + ",Eur/Usd,1,1,1,1,\"CALL, now\",0\n"},
        TLineCase{{u"Eur \"spot\"", {false, true, false, true}, u"PUT", false},
                  std::string(kStamp) + ",\"Eur \"\"spot\"\"\",0,1,0,1,PUT,0\n"},
        TLineCase{{u"Usd/Jpy", {}, u"first\nsecond", true},
                  std::string(kStamp) + ",Usd/Jpy,0,0,0,0,\"first\nsecond\",1\n"},
        TLineCase{{u"Usd/Jpy", {}, u"first\rsecond", true},
                  std::string(kStamp) + ",Usd/Jpy,0,0,0,0,\"first\rsecond\",1\n"},
        // Two bytes (e acute), three (euro sign), four (a surrogate pair); a lone surrogate is no character.
        TLineCase{{u"Caf\u00e9 \u20ac", {}, u"\U0001F600 \xD800!", false},
                  std::string(kStamp) + ",Caf\xC3\xA9 \xE2\x82\xAC,0,0,0,0,\xF0\x9F\x98\x80 \xEF\xBF\xBD!,0\n"}));

TEST(SignalHistoryHeading, names_the_columns_of_every_line) {
    EXPECT_EQ(kSignalHistoryHeading, "time,pair,criterion1,criterion2,criterion3,criterion4,signal,changed\n");
}

using TStampCase = TCase<TLocalClockFields, std::string>;

class IsoLocalTimeTest : public testing::TestWithParam<TStampCase> {};

TEST_P(IsoLocalTimeTest, writes_the_local_time_with_its_offset) {
    EXPECT_EQ(IsoLocalTime(GetParam().Input), GetParam().Expected);
}

// The last number is the offset in minutes, and the clock fields are written without applying it.
// The sign is split off before dividing: -210 gives 3 hours and 30 minutes, hence -03:30. Zero is
// written as +00:00, not as Z.
INSTANTIATE_TEST_SUITE_P(Cases, IsoLocalTimeTest,
                         testing::Values(TStampCase{{2026, 12, 18, 11, 29, 10, 60}, "2026-12-18T11:29:10+01:00"},
                                         TStampCase{{2026, 1, 2, 3, 4, 5, 0}, "2026-01-02T03:04:05+00:00"},
                                         TStampCase{{2024, 5, 17, 9, 0, 0, -210}, "2024-05-17T09:00:00-03:30"},
                                         TStampCase{{2024, 5, 17, 18, 15, 0, 345}, "2024-05-17T18:15:00+05:45"},
                                         TStampCase{{2024, 5, 16, 23, 0, 59, -720}, "2024-05-16T23:00:59-12:00"}));

} // namespace
