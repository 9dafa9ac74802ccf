// Scripted reply lines: escapes and the cutting of a reply file into lines.
#include "tools/demo-service/reply_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplyLines, escapes_give_the_bytes_a_line_cannot_hold) {
    // In the raw literals a backslash is a plain character. A doubled one gives a single backslash
    // and is used up by that, so the "r" after it stays a letter instead of making a CR.
    const struct {
        std::string_view Line;
        std::string Bytes;
    } cases[] = {
        {R"(a\r\nb)", "a\r\nb"},
        {R"(v1.7v\0rest)", std::string("v1.7v\0rest", 10)},
        {R"(back\\slash\\r)", R"(back\slash\r)"},
        {R"(\t and \x stay)", R"(\t and \x stay)"},
        {R"(ends with \)", R"(ends with \)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnescapeReplyLine(c.Line), c.Bytes) << c.Line;
    }
}

TEST(ReplyLines, lines_end_at_lf_with_an_optional_cr) {
    // The empty line in the middle is kept as an empty reply, but the final break adds none.
    EXPECT_EQ(ParseReplyLines("one\r\ntwo\n\nfour\n"), (std::vector<std::string>{"one", "two", "", "four"}));
    EXPECT_EQ(ParseReplyLines("last without break"), (std::vector<std::string>{"last without break"}));
    // The CR made by the escape survives, because line ends are cut before escapes are decoded.
    EXPECT_EQ(ParseReplyLines("lone\rcr\\r\n"), (std::vector<std::string>{"lone\rcr\r"}));
    EXPECT_TRUE(ParseReplyLines("").empty());
}

} // namespace
