// Tests of the one-buffer line list: the lines it gives back, its equality, and its building from 8-bit text.
#include "service/text_lines.h"
#include "tests/util/text_lines_printer.h"

#include <gtest/gtest.h>

namespace {

using TLines = std::vector<std::u16string>;

TLines AsVector(const TTextLines& lines) {
    return TLines(lines.begin(), lines.end());
}

TEST(TextLines, gives_back_the_lines_it_was_made_of) {
    const TLines cases[] = {{}, {u""}, {u"", u""}, {u"one"}, {u"", u"x", u"", u"y z"}, {u"caf\u00E9", u"\u20AC"}};
    for (const TLines& lines : cases) {
        const TTextLines made(lines);
        EXPECT_EQ(AsVector(made), lines);
        EXPECT_EQ(made.size(), lines.size());
        EXPECT_EQ(made.empty(), lines.empty());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(made[i], lines[i]);
        }
    }
}

TEST(TextLines, lists_are_equal_exactly_when_their_lines_are) {
    EXPECT_EQ(TTextLines(), TTextLines(TLines{}));
    EXPECT_EQ(TTextLines({u"a", u""}), TTextLines(TLines{u"a", u""}));
    // The same text cut elsewhere, or the same lines in another order, or one empty line more, is another list.
    EXPECT_NE(TTextLines({u"ab"}), TTextLines({u"a", u"b"}));
    EXPECT_NE(TTextLines({u"a", u""}), TTextLines({u"", u"a"}));
    EXPECT_NE(TTextLines({u"a"}), TTextLines({u"a", u""}));
    EXPECT_NE(TTextLines(), TTextLines({u""}));
}

TEST(TextLines, copies_share_the_lines) {
    const TTextLines lines({u"first", u"second"});
    const TTextLines copy = lines;
    EXPECT_EQ(copy[1].data(), lines[1].data());
}

TEST(TextLines, builder_takes_more_lines_than_announced) {
    TTextLines::TBuilder builder(1, 1);
    builder.Add(u"first");
    builder.Add(u"");
    builder.Add(u"x");
    EXPECT_EQ(AsVector(builder.Finish()), (TLines{u"first", u"", u"x"}));
}

} // namespace
