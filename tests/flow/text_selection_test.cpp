// The trade-log views' selection rules: places in a line cut with an ellipsis, caret steps, the text between places.
#include "flow/text_cut.h"
#include "flow/text_selection.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the functions that turn a line's own columns into shown ones and back, move a caret
// through lines, and copy or measure a range. Columns count UTF-16 code units. This line is ten
// units longer than the cut, so a place in its hidden part is distinct from both the cut and the
// line's end.
const std::u16string kLongLine(kLongestTradeLogLine + 10, u'x');

TEST(TextSelection, a_place_past_the_cut_falls_on_the_ellipsis_and_the_ellipsis_stands_for_the_line_end) {
    EXPECT_EQ(ShownColumn(u"short", 3), 3u);
    EXPECT_EQ(ShownColumn(kLongLine, kLongestTradeLogLine), kLongestTradeLogLine);
    // Hidden places share the one column after the ellipsis, so going back with LineColumn gives
    // the line's end, not the place started from.
    EXPECT_EQ(ShownColumn(kLongLine, kLongestTradeLogLine + 5), kLongestTradeLogLine + 1);
    EXPECT_EQ(LineColumn(kLongLine, kLongestTradeLogLine + 1), kLongLine.size());
    EXPECT_EQ(LineColumn(u"short", 3), 3u);
}

TEST(TextSelection, caret_steps) {
    const TTextLines lines{u"ab", u"\U0001F600z", kLongLine, u""};
    struct TCase {
        TTextPosition From;
        TCaretStep Step;
        TTextPosition To;
    };
    const TCase cases[] = {
        {{0, 0}, TCaretStep::Left, {0, 0}},
        {{0, 2}, TCaretStep::Right, {1, 0}},
        {{1, 0}, TCaretStep::Left, {0, 2}},
        {{1, 0}, TCaretStep::Right, {1, 2}}, // a character outside the basic plane is passed whole
        {{1, 2}, TCaretStep::Left, {1, 0}},
        {{2, kLongestTradeLogLine}, TCaretStep::Right, {2, kLongLine.size()}}, // the cut part at once
        {{2, kLongLine.size()}, TCaretStep::Left, {2, kLongestTradeLogLine}},
        {{2, 5}, TCaretStep::Down, {3, 0}},
        {{0, 2}, TCaretStep::Down, {1, 2}},
        {{3, 0}, TCaretStep::PageUp, {1, 0}},
        {{0, 1}, TCaretStep::PageDown, {2, 1}},
        {{1, 1}, TCaretStep::LineEnd, {1, 3}},
        {{2, 3}, TCaretStep::TextStart, {0, 0}},
        {{0, 0}, TCaretStep::TextEnd, {3, 0}},
    };
    for (const TCase& c : cases) {
        const TTextPosition to = Stepped(lines, c.From, c.Step, 2);
        EXPECT_EQ(to, c.To) << "from " << c.From.Line << ":" << c.From.Column << " step " << static_cast<int>(c.Step)
                            << " gave " << to.Line << ":" << to.Column;
    }
    EXPECT_EQ(Stepped(TTextLines{}, {}, TCaretStep::Right, 2), TTextPosition{});
}

TEST(TextSelection, the_text_between_two_places_joins_its_lines) {
    const TTextLines lines{u"first", u"", u"third"};
    EXPECT_EQ(TextBetween(lines, {0, 2}, {2, 3}, u"\r\n"), u"rst\r\n\r\nthi");
    // Three units of "first", a break of 2, the empty line, another break of 2 and three units of
    // "third" make 10, the length of the text above.
    EXPECT_EQ(LengthBetween(lines, {0, 2}, {2, 3}, 2), 10u);
    EXPECT_EQ(TextBetween(lines, {1, 0}, {1, 0}, u"\n"), u"");
    EXPECT_EQ(TextBetween(lines, {}, EndOfLines(lines), u"\n"), u"first\n\nthird");
    EXPECT_EQ(EndOfLines(TTextLines{}), TTextPosition{});
}

} // namespace
