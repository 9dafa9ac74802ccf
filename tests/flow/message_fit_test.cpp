// The error box's fit to the screen and the cut of long texts: the longest start that fits, never a split character.
#include "flow/message_fit.h"
#include "flow/text_cut.h"
#include "tests/util/case_name.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A high and a low surrogate: one character outside the basic plane.
const std::u16string kPair = u"\U0001F600";

struct TCutCase {
    const char* Name;
    std::u16string Text;
    std::size_t Most;
    std::u16string Shown;
};

class TextCutTest : public ::testing::TestWithParam<TCutCase> {};

// `Most` counts UTF-16 units of the text and leaves out the ellipsis: "abcdef" cut at 5 keeps five
// letters and shows six units. In PairAcrossTheCut the fifth unit is a high surrogate, so the cut
// steps back to 4; in PairBeforeTheCut the pair ends exactly at 5 and stays.
TEST_P(TextCutTest, keeps_at_most_the_room_and_never_half_a_character) {
    const TCutCase& c = GetParam();
    EXPECT_EQ(CutWithEllipsis(c.Text, c.Most), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, TextCutTest,
    ::testing::Values(TCutCase{"Shorter", u"abc", 5, u"abc"}, TCutCase{"Exact", u"abcde", 5, u"abcde"},
                      TCutCase{"Longer", u"abcdef", 5, u"abcde\u2026"}, TCutCase{"Empty", u"", 0, u""},
                      TCutCase{"NothingKept", u"abc", 0, u"\u2026"},
                      TCutCase{"PairAcrossTheCut", u"abcd" + kPair + u"e", 5, u"abcd\u2026"},
                      TCutCase{"PairBeforeTheCut", u"abc" + kPair + u"e", 5, u"abc" + kPair + u"\u2026"},
                      TCutCase{"PairWholeAtTheEnd", u"abc" + kPair, 5, u"abc" + kPair}),
    CaseName<TCutCase>);

TEST(MessageFit, the_most_visible_length_stops_at_the_lines_that_fit) {
    const TMessageRoom room{100, 30, 10, 5}; // 3 lines of 20 full stops
    // 30 / 10 gives 3 lines and 100 / 5 gives 20 full stops a line, so 60 of the 500 units count.
    EXPECT_EQ(MostVisibleLength(std::u16string(500, u'x'), room), 60u);
    EXPECT_EQ(MostVisibleLength(u"short", room), 5u);
    // The five units are a, b and c with the two breaks between them.
    EXPECT_EQ(MostVisibleLength(u"a\nb\nc\nd\ne", room), 5u) << "the third line break ends what can be seen";
    EXPECT_EQ(MostVisibleLength(u"abc", TMessageRoom{0, 0, 0, 0}), 1u) << "no room still shows one character";
}

// A box that shows any text of at most `room` units whole, and counts how often it was asked.
struct TCountingBox {
    std::size_t Room;
    int Asked = 0;

    // The returned function holds a pointer to this box, so the box must outlive it; Asked goes up
    // with each question.
    TMessageFits Fits() {
        return [this](const std::u16string& candidate) {
            ++Asked;
            return candidate.size() <= Room;
        };
    }
};

TEST(MessageFit, a_text_that_fits_is_shown_whole_after_one_question) {
    TCountingBox box{100};
    EXPECT_EQ(FittedMessage(u"Invalid password", 16, box.Fits()), u"Invalid password");
    EXPECT_EQ(box.Asked, 1);
}

TEST(MessageFit, a_long_text_gets_the_longest_start_that_fits_by_halving) {
    const std::u16string whole(10000, u'w');
    TCountingBox box{1000};
    const std::u16string shown = FittedMessage(whole, whole.size(), box.Fits());
    EXPECT_EQ(shown, std::u16string(999, u'w') + u"\u2026") << "the ellipsis takes one unit of the room";
    // Halving 10000 lengths takes at most 14 questions, as 2^14 is 16384; the limit leaves two
    // more for questions outside the search.
    EXPECT_LE(box.Asked, 16);
}

TEST(MessageFit, the_most_visible_start_is_kept_when_it_fits) {
    const std::u16string whole(10000, u'w');
    TCountingBox box{1000};
    // The 300 units and the ellipsis make 301, well within 1000, so the first candidate already
    // fits and no search follows.
    EXPECT_EQ(FittedMessage(whole, 300, box.Fits()), std::u16string(300, u'w') + u"\u2026");
    EXPECT_EQ(box.Asked, 1);
}

TEST(MessageFit, a_cut_never_splits_a_character) {
    std::u16string whole;
    for (int i = 0; i < 100; ++i) {
        whole += kPair;
    }
    // The ellipsis leaves 51 of the 52 units, which would end inside the 26th pair, so the longest
    // whole start is 25 pairs, or 50 units.
    TCountingBox box{52};
    const std::u16string shown = FittedMessage(whole, whole.size(), box.Fits());
    EXPECT_EQ(shown, whole.substr(0, 50) + u"\u2026");
}

TEST(MessageFit, the_log_keeps_the_whole_message) {
    EXPECT_EQ(CutMessageLogLine(u"error: x"), u"A message too long for the screen was shown cut; in full: error: x");
}

} // namespace
