// Tests of the time stamp: the conversion of date-time values to seconds.
#include "case_table.h"
#include "service/text_codecs.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The date-time value of a local date and time: days since 1899-12-30 plus the fraction of the day.
double EncodeDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second, int millisecond = 0) {
    // Counts calendar days from 1970-01-01 without a time zone, so the fields are taken exactly as
    // given.
    const std::chrono::sys_days date = std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
    // UnixStartDate is the date-time value of 1970-01-01, so adding it moves the day count to the
    // 1899-12-30 origin.
    const double days = static_cast<double>(date.time_since_epoch().count()) + UnixStartDate;
    // The time of day is summed in whole milliseconds and divided once, which keeps rounding error
    // small: 12:30:00.499 is 45000499 ms. The divisor is a double, as an integer division would
    // drop the fraction.
    return days + (((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / 86400000.0;
}

using TStampCase = TCase<double, std::int32_t>;

class DateTimeToUnixTest : public testing::TestWithParam<TStampCase> {};

// Ties go to the even second: 337.5 gives 338, but 1012.5 gives 1012. Rounding comes before the
// cut to 32 bits, so 501 ms past 2147483647 becomes 2147483648 and wraps to -2147483648, while 499
// ms past it stays at the maximum. In 2106 the count reaches 4294967296, whose low 32 bits are 0.
TEST_P(DateTimeToUnixTest, rounds_half_to_even_and_keeps_the_low_32_bits) {
    EXPECT_EQ(DateTimeToUnix(GetParam().Input), GetParam().Expected);
}

// Exact ties: 1/256 of a day is 337.5 s, 3/256 is 1012.5 s, 5/256 is 1687.5 s.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeToUnixTest,
                         testing::Values(TStampCase{UnixStartDate, 0}, TStampCase{UnixStartDate + 1.0, 86400},
                                         TStampCase{UnixStartDate - 1.0, -86400},
                                         TStampCase{UnixStartDate + 1.0 / 256, 338},
                                         TStampCase{UnixStartDate + 3.0 / 256, 1012},
                                         TStampCase{UnixStartDate + 5.0 / 256, 1688},
                                         TStampCase{UnixStartDate - 1.0 / 256, -338},
                                         TStampCase{EncodeDateTime(2024, 5, 17, 12, 30, 0, 499), 1715949000},
                                         TStampCase{EncodeDateTime(2024, 5, 17, 12, 30, 0, 501), 1715949001},
                                         TStampCase{EncodeDateTime(2038, 1, 19, 3, 14, 7), 2147483647},
                                         TStampCase{EncodeDateTime(2038, 1, 19, 3, 14, 7, 499), 2147483647},
                                         TStampCase{EncodeDateTime(2038, 1, 19, 3, 14, 7, 501), -2147483647 - 1},
                                         TStampCase{EncodeDateTime(2038, 1, 19, 3, 14, 8), -2147483647 - 1},
                                         TStampCase{EncodeDateTime(2106, 2, 7, 6, 28, 16), 0},
                                         TStampCase{0.0, static_cast<std::int32_t>(-2209161600LL + 4294967296LL)}));

// NaN and infinity have no whole-second value, and casting them to an integer is undefined in C++,
// so zero is the agreed result.
TEST(DateTimeToUnix, gives_zero_for_values_that_are_not_numbers) {
    EXPECT_EQ(DateTimeToUnix(std::nan("")), 0);
    EXPECT_EQ(DateTimeToUnix(HUGE_VAL), 0);
}

} // namespace
