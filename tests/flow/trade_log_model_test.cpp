// The trade log's rules on a face of fixed-width characters: the keys, the mouse, the wheel, what a point stands for,
// the scroll ranges and what is drawn.
#include "flow/text_cut.h"
#include "flow/trade_log_model.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Feeds keys, mouse points, wheel movements and scroll requests to the trade log model and checks
// its caret, anchor and scroll position, together with what it passes to its face. The face
// measures a text as its unit count times a fixed width, so expected pixels can be worked out by
// hand, and it keeps the latest ranges, caret and clipboard text for the tests to read. The
// fixture fills the model with twelve lines before a test begins; a test that needs other text
// calls SetLines again. Drawing is recorded only when a test calls Paint.
constexpr int kUnit = 6; // pixels a code unit
constexpr int kLineHeight = 10;
// Five whole lines between the margins.
constexpr TTradeLogPoint kInner{100, 5 * kLineHeight + 2 * kTradeLogTextMargin};

// One recorded piece of drawing, with X and Top in pixels. The defaulted comparison lets a test
// match a whole list of runs at once, order included.
struct TRun {
    int X;
    int Top;
    std::u16string Text;
    bool Selected;

    bool operator==(const TRun&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of TRun;
// without it a failed comparison would show the struct's raw bytes.
void PrintTo(const TRun& run, std::ostream* out) {
    *out << "{" << run.X << ", " << run.Top << ", " << testing::PrintToString(run.Text) << ", " << run.Selected << "}";
}

// A face whose every code unit is `kUnit` pixels wide; it records what the model asks of it.
class TFixedWidthFace : public TTradeLogFace, public TTradeLogCanvas {
public:
    int TextWidth(std::u16string_view /*shown*/, std::size_t units) const override {
        // Counts measurements so that a test can bound the work done on a huge log; the counter is
        // mutable because measuring is a const call.
        ++Measured;
        return static_cast<int>(units) * kUnit;
    }
    int LineHeight() const override { return kLineHeight; }
    TTradeLogPoint InnerSize() const override { return kInner; }
    void ShowRows(const TTradeLogRows& shown) override { Rows = shown; }
    void ShowColumns(const TTradeLogColumns& shown) override { Columns = shown; }
    void Repaint() override {}
    void PlaceCaret(const TTradeLogCaret& placed) override { Caret = placed; }
    void PutOnClipboard(const std::u16string& text) override { Clipboard = text; }

    void DrawRun(int x, int top, std::u16string_view run, bool selected) override {
        Runs.push_back({x, top, std::u16string(run), selected});
    }
    // A selected line break has no text, so it is kept as an empty run whose Selected flag tells
    // whether the filled width was above zero.
    void FillSelected(int x, int top, int width) override { Breaks.push_back({x, top, std::u16string(), width > 0}); }

    mutable int Measured = 0;
    TTradeLogRows Rows;
    TTradeLogColumns Columns;
    TTradeLogCaret Caret;
    // Empty until the first copy, which tells "nothing was copied" apart from "an empty text was
    // copied".
    std::optional<std::u16string> Clipboard;
    std::vector<TRun> Runs;
    std::vector<TRun> Breaks;
};

// Twelve lines "line 0" .. "line 11", the fourth one wider than the box.
TTextLines TwelveLines() {
    std::vector<std::u16string> lines;
    for (int i = 0; i < 12; ++i) {
        // Six units a line, ending in a letter: "line a" for i = 0 up to "line l" for i = 11.
        lines.push_back(u"line " + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    }
    // 40 units of 6 pixels are 240, against an inner width of 100, so there is something to scroll
    // sideways.
    lines[3] = std::u16string(40, u'w');
    return TTextLines(lines);
}

class TradeLogModelTest : public ::testing::Test {
protected:
    // Twelve lines with five whole ones in sight make 12 - 5 = 7 the last possible top line.
    TradeLogModelTest() { model_.SetLines(TwelveLines()); }

    // The point in the middle of the left half of a unit of a line in sight.
    static TTradeLogPoint At(int row, int column) {
        // One pixel into a 6-pixel unit is nearer its left edge, so the point stands for the place
        // before that unit. Rows and columns count from the corner of the box, not of the text:
        // once the model is scrolled, row 0 is the line at Top().
        return {kTradeLogTextMargin + column * kUnit + 1, kTradeLogTextMargin + row * kLineHeight + kLineHeight / 2};
    }

    TFixedWidthFace face_;
    // Declared after face_ because it is built with a reference to it. The second argument is the
    // line break that copied text is joined with.
    TTradeLogModel model_{face_, u"\r\n"};
};

struct TPress {
    TTradeLogKey Key;
    bool Shift = false;
    bool Control = false;
};

TEST_F(TradeLogModelTest, keys_move_the_caret_and_shift_extends_the_selection) {
    struct TCase {
        const char* What;
        std::vector<TPress> Presses;
        TTextPosition Anchor;
        TTextPosition Caret;
        std::size_t Top;
    };
    using TKey = TTradeLogKey;
    const TCase cases[] = {
        {"arrows move the caret alone", {{TKey::Down}, {TKey::Down}, {TKey::Right}}, {2, 1}, {2, 1}, 0},
        {"Shift and an arrow select", {{TKey::Right, true}, {TKey::Right, true}}, {0, 0}, {0, 2}, 0},
        {"an arrow without Shift ends the selection", {{TKey::Right, true}, {TKey::Right}}, {0, 2}, {0, 2}, 0},
        {"End goes to the line's end", {{TKey::Down}, {TKey::End, true}}, {1, 0}, {1, 6}, 0},
        {"Home from a line's end", {{TKey::End}, {TKey::Home, true}}, {0, 6}, {0, 0}, 0},
        {"Ctrl+End goes to the last line and scrolls it into sight", {{TKey::End, false, true}}, {11, 6}, {11, 6}, 7},
        {"Ctrl+Home goes back to the start",
         {{TKey::PageDown}, {TKey::PageDown}, {TKey::Home, true, true}},
         {10, 0},
         {0, 0},
         0},
        {"a page is the lines in sight", {{TKey::PageDown}}, {5, 0}, {5, 0}, 1},
        {"down past the last line stays on it", {{TKey::End, false, true}, {TKey::Down}}, {11, 6}, {11, 6}, 7},
        {"up keeps the column where the line is long enough",
         {{TKey::Down}, {TKey::Down}, {TKey::Down}, {TKey::End}, {TKey::Up}},
         {2, 6},
         {2, 6},
         0},
        {"Ctrl+A selects every line and shows the end", {{TKey::SelectAll}}, {0, 0}, {11, 6}, 7},
        {"right at a line's end goes to the next line", {{TKey::End}, {TKey::Right, true}}, {0, 6}, {1, 0}, 0},
    };
    for (const TCase& each : cases) {
        // A fill puts the anchor, the caret and the scroll position back at the start, so no case
        // depends on the one before.
        model_.SetLines(TwelveLines());
        for (const TPress& press : each.Presses) {
            EXPECT_TRUE(model_.Press(press.Key, press.Shift, press.Control));
        }
        EXPECT_EQ(model_.Anchor(), each.Anchor) << each.What;
        EXPECT_EQ(model_.Caret(), each.Caret) << each.What;
        EXPECT_EQ(model_.Top(), each.Top) << each.What;
        EXPECT_EQ(face_.Rows.Top, static_cast<long long>(each.Top)) << each.What << ": the scroll bar follows";
    }
}

TEST_F(TradeLogModelTest, ctrl_c_copies_the_selection_with_the_faces_line_end_and_nothing_when_none) {
    model_.Press(TTradeLogKey::Copy, false, true);
    EXPECT_FALSE(face_.Clipboard.has_value()) << "nothing selected: the clipboard keeps what it had";

    // Shift+Right takes the caret to column 1 and Shift+Down keeps that column on the next line,
    // so the selection runs from 0:0 to 1:1: all of "line a", the break and one "l".
    model_.Press(TTradeLogKey::Right, true, false);
    model_.Press(TTradeLogKey::Down, true, false);
    model_.Press(TTradeLogKey::Copy, false, true);
    EXPECT_EQ(face_.Clipboard, u"line a\r\nl");

    model_.SetLines(TTextLines{u"", u"x", u""});
    model_.Press(TTradeLogKey::SelectAll, false, true);
    model_.Press(TTradeLogKey::Copy, false, true);
    EXPECT_EQ(face_.Clipboard, u"\r\nx\r\n") << "empty lines are kept";
    EXPECT_EQ(model_.Text(), u"\r\nx\r\n");
}

TEST_F(TradeLogModelTest, a_point_stands_for_the_nearest_place_between_characters) {
    const std::u16string longLine(kLongestTradeLogLine + 50, u'x');
    // One line for each difficulty: plain units, a surrogate pair that must not be split, and a
    // line longer than the cut.
    model_.SetLines(TTextLines{u"abcdef", u"\U0001F600z", longLine});
    struct TCase {
        TTradeLogPoint Point;
        TTextPosition Place;
    };
    const int middleOfRow1 = kTradeLogTextMargin + kLineHeight + kLineHeight / 2;
    // Units of the first line are split at their middle, 3 pixels in. The pair in the second line
    // counts as one character of 12 pixels, so its middle is at 6: offset 5 falls before it and
    // offset 7 after it.
    const TCase cases[] = {
        {At(0, 2), {0, 2}},                                             // the left half of a character: before it
        {{kTradeLogTextMargin + 2 * kUnit + kUnit / 2 + 1, 9}, {0, 3}}, // past its middle: after it
        {{-30, 9}, {0, 0}},                                             // left of the text
        {{kInner.X - 1, 9}, {0, 6}},                                    // right of the end of the line
        {{20, -25}, {0, 0}},                                            // above the first line
        {{20, 200}, {2, longLine.size()}},                              // below the last line: the end of the text
        // Never between the halves of a character outside the basic plane, 2 units (12 pixels) wide here.
        {{kTradeLogTextMargin + 5, middleOfRow1}, {1, 0}},
        {{kTradeLogTextMargin + 7, middleOfRow1}, {1, 2}},
        {{kTradeLogTextMargin + kUnit + 4, middleOfRow1}, {1, 2}},
        {{kTradeLogTextMargin + 2 * kUnit + 1, middleOfRow1}, {1, 2}},
    };
    for (const TCase& each : cases) {
        EXPECT_EQ(model_.PositionAt(each.Point), each.Place) << each.Point.X << "," << each.Point.Y;
    }
    // The far side of a cut line's ellipsis stands for the end of the whole line.
    model_.ScrollTo(0, 1'000'000);
    // The scroll request is far beyond the range and is held to its end, which brings the ellipsis
    // to the right edge of the box.
    EXPECT_EQ(model_.PositionAt({kInner.X - 1, kTradeLogTextMargin + 2 * kLineHeight + 5}),
              (TTextPosition{2, longLine.size()}));
}

TEST_F(TradeLogModelTest, the_horizontal_range_is_the_widest_line_shown_since_the_last_fill) {
    // The wide fourth line is in sight at first (rows 0..5 are measured, partly shown ones included).
    EXPECT_EQ(face_.Columns.Width, 40 * kUnit + 2 * kTradeLogTextMargin);
    EXPECT_EQ(face_.Columns.Room, kInner.X);

    // Eight lines, with the wide one at index 7: rows 0 to 5 are measured at the top, so it does
    // not count until the text is scrolled.
    model_.SetLines(TTextLines{u"ab", u"a", u"b", u"c", u"d", u"e", u"f", std::u16string(30, u'w')});
    EXPECT_EQ(face_.Columns.Width, 2 * kUnit + 2 * kTradeLogTextMargin) << "the wide last line is out of sight";
    model_.ScrollTo(0, 50);
    EXPECT_EQ(model_.Left(), 0) << "nothing to scroll while everything in sight fits";

    model_.ScrollTo(10, 0);
    // 8 lines less the 5 whole ones in sight leave 3 as the last top line, and this brings the
    // wide line into view.
    EXPECT_EQ(model_.Top(), 3u) << "held to the last page";
    EXPECT_EQ(face_.Columns.Width, 30 * kUnit + 2 * kTradeLogTextMargin);
    model_.ScrollTo(0, 0);
    EXPECT_EQ(face_.Columns.Width, 30 * kUnit + 2 * kTradeLogTextMargin) << "the range keeps what was shown";
    model_.ScrollTo(0, 10'000);
    // The furthest left offset is the width of the text with both margins less the room: here 180
    // pixels and the margins, less 100.
    EXPECT_EQ(model_.Left(), 30 * kUnit + 2 * kTradeLogTextMargin - kInner.X);

    model_.SetLines(TTextLines{u"x"});
    EXPECT_EQ(model_.Left(), 0);
    EXPECT_EQ(model_.Top(), 0u);
    EXPECT_EQ(face_.Columns.Width, kUnit + 2 * kTradeLogTextMargin) << "a fill starts the range afresh";
}

TEST_F(TradeLogModelTest, the_caret_scrolls_the_text_sideways_into_sight) {
    model_.SetLines(TTextLines{std::u16string(40, u'w')});
    model_.Press(TTradeLogKey::End, false, false);
    const int room = kInner.X - 2 * kTradeLogTextMargin;
    // The end of the line is 240 pixels into the text. Scrolling by 240 less the room between the
    // margins puts the caret exactly at the right margin, the least movement that shows it.
    EXPECT_EQ(model_.Left(), 40 * kUnit - room);
    EXPECT_EQ(face_.Caret.X, kTradeLogTextMargin + room);
    model_.Press(TTradeLogKey::Home, false, false);
    EXPECT_EQ(model_.Left(), 0);
    EXPECT_EQ(face_.Caret.X, kTradeLogTextMargin);
}

TEST_F(TradeLogModelTest, dragging_selects_and_past_an_edge_scrolls_one_step_a_move) {
    model_.MouseDown(At(0, 2), false);
    model_.MouseDrag(At(1, 3));
    // From column 2 of "line a" to column 3 of "line b", with the break between them in the face's
    // form.
    EXPECT_EQ(model_.SelectedText(), u"ne a\r\nlin");

    // Five pixels under the box. The two identical moves below scroll one line each, so a pointer
    // held still past the edge scrolls only as often as the move is reported.
    const TTradeLogPoint below{At(0, 1).X, kInner.Y + 5};
    model_.MouseDrag(below);
    model_.MouseDrag(below);
    EXPECT_EQ(model_.Top(), 2u);
    EXPECT_EQ(model_.Caret().Line, 7u) << "the line under the point, below the last one in sight";

    const TTradeLogPoint right{kInner.X + 3, At(0, 0).Y};
    model_.MouseDrag(right);
    EXPECT_EQ(model_.Left(), kTradeLogHorizontalStep);
    model_.MouseUp();
    model_.MouseDrag(below);
    EXPECT_EQ(model_.Top(), 2u) << "a move after letting go selects and scrolls nothing";

    model_.ScrollTo(0, 0);
    model_.MouseDown(At(0, 0), false);
    model_.MouseUp();
    EXPECT_FALSE(model_.HasSelection()) << "a click selects nothing";
    // The plain click before left the anchor at 0:0; with Shift only the caret moves.
    model_.MouseDown(At(1, 2), true);
    EXPECT_EQ(model_.Anchor(), (TTextPosition{0, 0})) << "Shift and a click extend from the anchor";
    EXPECT_EQ(model_.Caret(), (TTextPosition{1, 2}));
}

TEST_F(TradeLogModelTest, the_wheel_adds_up_small_movements_and_moves_the_lines_set_per_notch) {
    struct TCase {
        TWheelSetting Setting;
        std::vector<int> Movements;
        long long LinesUp;
    };
    // A notch is 120 units and an upward movement is positive. Three movements of 40 at 3 lines a
    // notch give one line each, while a single 30 is worth three quarters of a line and moves
    // nothing. With the page flag set the notch moves the 5 lines in sight and the line count of 0
    // is not used.
    const TCase cases[] = {
        {{3, false}, {120}, 3},
        {{3, false}, {40, 40, 40}, 3},     // a touchpad's small movements add up to one notch
        {{3, false}, {30}, 0},             // less than one line's worth moves nothing yet
        {{5, false}, {120, 120}, 10},      // the user's own setting
        {{3, false}, {30, 30, 30, 30}, 3}, // quarter notches, with nothing lost in between
        {{0, false}, {120, 120}, 0},       // wheel scrolling switched off
        {{0, true}, {120}, 5},             // a page a notch
    };
    std::vector<std::u16string> many(100, u"x");
    for (const TCase& each : cases) {
        model_.SetLines(TTextLines(many));
        model_.ScrollTo(1000, 0);
        const std::size_t bottom = model_.Top();
        // A whole notch down at the bottom moves nothing but clears what was left.
        model_.Wheel(-120, each.Setting);
        for (const int movement : each.Movements) {
            model_.Wheel(movement, each.Setting);
        }
        // The top line never goes below the starting one here, so the unsigned subtraction cannot
        // wrap.
        EXPECT_EQ(static_cast<long long>(bottom - model_.Top()), each.LinesUp) << each.Setting.Lines << " a notch";
    }
}

TEST_F(TradeLogModelTest, painting_draws_the_selection_in_runs_and_a_selected_line_break) {
    model_.MouseDown(At(0, 2), false);
    model_.MouseDrag(At(1, 1));
    face_.Runs.clear();
    model_.Paint(face_, 0, kInner.Y - 1);
    const int left = kTradeLogTextMargin;
    const int second = kTradeLogTextMargin + kLineHeight;
    // The copy of the first five runs would read past the end of a shorter list, so the test stops
    // here if there are fewer.
    ASSERT_GE(face_.Runs.size(), 5u);
    const std::vector<TRun> firstRuns(face_.Runs.begin(), face_.Runs.begin() + 5);
    // A line is split where the selection starts or ends: two runs for each of the first two
    // lines, one for the untouched third.
    EXPECT_EQ(firstRuns, (std::vector<TRun>{{left, kTradeLogTextMargin, u"li", false},
                                            {left + 2 * kUnit, kTradeLogTextMargin, u"ne a", true},
                                            {left, second, u"l", true},
                                            {left + kUnit, second, u"ine b", false},
                                            {left, second + kLineHeight, u"line c", false}}));
    // Only the break after the first line lies inside the selection, so there is a single fill,
    // placed after that line's six units.
    EXPECT_EQ(face_.Breaks, (std::vector<TRun>{{left + 6 * kUnit, kTradeLogTextMargin, u"", true}}));
    // Rows 0..5, the sixth only partly in sight.
    EXPECT_EQ(face_.Runs.size(), 5u + 3u);
}

TEST_F(TradeLogModelTest, a_log_of_millions_of_lines_and_a_line_of_megabytes_cost_what_a_few_lines_do) {
    TTextLines::TBuilder builder(4'000'001, 4'000'000 + 1'000'000);
    for (int i = 0; i < 4'000'000; ++i) {
        builder.Add(u"");
    }
    builder.Add(std::u16string(1'000'000, u'x'));
    // Reset before the fill, so the bound below covers the fill, the jump to the end and the
    // painting together.
    face_.Measured = 0;
    model_.SetLines(builder.Finish());
    model_.Press(TTradeLogKey::End, false, true);
    model_.Paint(face_, 0, kInner.Y - 1);
    EXPECT_EQ(face_.Rows.Lines, 4'000'001);
    // The last line is measured as it is shown, the units up to the cut and one for the ellipsis,
    // not as its million units.
    EXPECT_EQ(model_.WidestShown(), static_cast<int>(kLongestTradeLogLine + 1) * kUnit) << "the cut line's width";
    EXPECT_LT(face_.Measured, 100) << "only the lines in sight are measured";
    EXPECT_EQ(model_.SelectedText(), u"");
    model_.Press(TTradeLogKey::Home, true, true);
    // Ctrl+End left the anchor at the end of the last line, so this selects the whole log:
    // 4,000,000 breaks of 2 units each and the 1,000,000 units of the long line.
    EXPECT_EQ(model_.SelectedText().size(), 4'000'000u * 2 + 1'000'000u) << "copied whole, not as shown";
}

TEST(TradeLogLines, a_whole_text_splits_at_every_kind_of_line_break) {
    struct TCase {
        std::u16string Text;
        std::vector<std::u16string> Lines;
    };
    // A text with n breaks gives n + 1 lines, so "\r\n\r\n" gives three empty ones; the empty text
    // is the exception and gives no line at all. CR directly followed by LF counts as one break.
    const TCase cases[] = {
        {u"", {}},
        {u"one", {u"one"}},
        {u"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
        {u"a\n", {u"a", u""}}, // a last line break ends with an empty line, so the text reads back as it was set
        {u"\r\n\r\n", {u"", u"", u""}},
        {u"a\n\rb", {u"a", u"", u"b"}}, // LF then CR is two breaks, not one
    };
    for (const TCase& each : cases) {
        const TTextLines lines = TradeLogLinesOf(each.Text);
        EXPECT_EQ(std::vector<std::u16string>(lines.begin(), lines.end()), each.Lines)
            << testing::PrintToString(each.Text);
    }
}

} // namespace
