// Tests of the rule by which every fetch reads an answer's Content-Length headers.
#include "service/content_length.h"
#include "tests/service/case_table.h"

#include <string>
#include <vector>

namespace {

// Valid without Bytes means that no length was given, which is acceptable; Valid false means that
// the headers contradict each other or are malformed.
struct TLengthExpected {
    bool Valid;
    std::optional<std::uint64_t> Bytes;
};

using TLengthCase = TCase<std::vector<std::string>, TLengthExpected>;

class ContentLengthRuleTest : public testing::TestWithParam<TLengthCase> {};

TEST_P(ContentLengthRuleTest, reads_the_length_only_when_every_value_is_the_same_plain_number) {
    const std::vector<std::string>& values = GetParam().Input;
    // The views point into the row's own strings, which outlive the call.
    const TContentLength length = ReadContentLength(std::vector<std::string_view>(values.begin(), values.end()));
    EXPECT_EQ(length.Valid, GetParam().Expected.Valid);
    EXPECT_EQ(length.Bytes, GetParam().Expected.Bytes);
}

// Each string is one header value, and a comma inside it separates further values that must agree:
// "4, 4" gives 4, "4, 6" fails, and so does the empty item after "4,". 18446744073709551616 is 2
// to the 64th, one more than 64 bits can hold, so it must be refused and not wrap to 0. The last
// row is one digit shorter and fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLengthRuleTest,
    testing::Values(TLengthCase{{}, {true, std::nullopt}}, TLengthCase{{"4"}, {true, 4}},
                    TLengthCase{{" 4 "}, {true, 4}}, TLengthCase{{"0"}, {true, 0}}, TLengthCase{{"4", "4"}, {true, 4}},
                    TLengthCase{{"4, 4"}, {true, 4}}, TLengthCase{{"4", "6"}, {false, std::nullopt}},
                    TLengthCase{{"4, 6"}, {false, std::nullopt}}, TLengthCase{{"-4"}, {false, std::nullopt}},
                    TLengthCase{{"+4"}, {false, std::nullopt}}, TLengthCase{{""}, {false, std::nullopt}},
                    TLengthCase{{"4x"}, {false, std::nullopt}}, TLengthCase{{"0x10"}, {false, std::nullopt}},
                    TLengthCase{{"4,"}, {false, std::nullopt}},
                    TLengthCase{{"18446744073709551616"}, {false, std::nullopt}},
                    TLengthCase{{"1844674407370955161"}, {true, 1844674407370955161ULL}}));

} // namespace
