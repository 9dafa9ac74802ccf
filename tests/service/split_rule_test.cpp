// Tests of the text replacement and of the split rule that cuts replies into fields and lines.
#include "service/reply.h"

#include <gtest/gtest.h>

namespace {

using TPieces = std::vector<std::u16string>;

// One replacement with its expected result. Members are filled by position, so search,
// replacement, subject and result must keep this order.
struct TReplaceCase {
    std::u16string Search;
    std::u16string Replace;
    std::u16string Subject;
    std::u16string Result;
};

// Names the case in test output.
void PrintTo(const TReplaceCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.Search + u" in " + c.Subject);
}

class ReplaceTest : public testing::TestWithParam<TReplaceCase> {};

// Scanning goes on behind each match: "aa" in "aaaaa" matches at 0 and 2, and the fifth "a" stays,
// giving "bba".
TEST_P(ReplaceTest, replaces_from_the_left_without_overlap) {
    const TReplaceCase& c = GetParam();
    EXPECT_EQ(php_str_replace(c.Search, c.Replace, c.Subject), c.Result);
}

// Replacing "a" by "aa" shows that inserted text is not searched again, which would never end. An
// empty search text leaves the subject as it is.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceTest,
                         testing::Values(TReplaceCase{u";", u"\r\n", u"a;b;", u"a\r\nb\r\n"},
                                         TReplaceCase{u"aa", u"b", u"aaaaa", u"bba"},
                                         TReplaceCase{u"a", u"aa", u"aXa", u"aaXaa"},
                                         TReplaceCase{u"A", u"x", u"aA", u"ax"},
                                         TReplaceCase{u"", u"x", u"abc", u"abc"}, TReplaceCase{u"z", u"x", u"", u""}));

// One text with the pieces expected from it; an empty list means no piece at all, which differs
// from one empty piece.
struct TSplitCase {
    std::u16string Separator;
    std::u16string Text;
    TPieces Pieces;
};

// Names the case in test output.
void PrintTo(const TSplitCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.Separator + u" in " + c.Text);
}

class ExplodeTest : public testing::TestWithParam<TSplitCase> {};

TEST_P(ExplodeTest, cuts_at_separators_and_line_breaks) {
    EXPECT_EQ(php_explode(GetParam().Separator, GetParam().Text), GetParam().Pieces);
}

// A separator ends a piece, so a trailing one adds nothing: "a;" gives one piece, "a;;" gives "a"
// and an empty one. CR LF counts as one break, but LF CR as two, hence the empty piece in
// "a\n\rb". "||" matches from the left, so "a|||b" leaves "|b". With an empty separator the line
// breaks still cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplodeTest,
    testing::Values(TSplitCase{u";", u"", {}}, TSplitCase{u";", u"a", {u"a"}}, TSplitCase{u";", u"a;b", {u"a", u"b"}},
                    TSplitCase{u";", u"a;;b", {u"a", u"", u"b"}}, TSplitCase{u";", u";a", {u"", u"a"}},
                    TSplitCase{u";", u"a;", {u"a"}}, TSplitCase{u";", u"a;;", {u"a", u""}},
                    TSplitCase{u";", u";", {u""}}, TSplitCase{u";", u";;", {u"", u""}},
                    TSplitCase{u";", u"a\r\nb", {u"a", u"b"}}, TSplitCase{u";", u"a\rb", {u"a", u"b"}},
                    TSplitCase{u";", u"a\nb", {u"a", u"b"}}, TSplitCase{u";", u"a\n\rb", {u"a", u"", u"b"}},
                    TSplitCase{u";", u"a;\r\nb", {u"a", u"", u"b"}}, TSplitCase{u";", u"a\r\n;b", {u"a", u"", u"b"}},
                    TSplitCase{u";", u"a\r;b", {u"a", u"", u"b"}}, TSplitCase{u";", u"a\n;b", {u"a", u"", u"b"}},
                    TSplitCase{u";", u"\r\n", {u""}}, TSplitCase{u";", u"a\r\n\r\n", {u"a", u""}},
                    TSplitCase{u"|", u"x|y;z", {u"x", u"y;z"}}, TSplitCase{u"||", u"a|||b", {u"a", u"|b"}},
                    TSplitCase{u"", u"a;b\nc", {u"a;b", u"c"}}));

} // namespace
