// Selections in a trade log's lines: where a place falls in a line cut with an ellipsis, and the text between two
// places, for every face's trade-log view.
#pragma once

#include "service/text_lines.h"

#include <climits>
#include <compare>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// Space in pixels between a trade-log view's inner edge and its text on every side.
inline constexpr int kTradeLogTextMargin = 4;
// Pixels moved by one step of a trade-log view's horizontal scroll bar, and by each step of a drag past its edge.
inline constexpr int kTradeLogHorizontalStep = 20;

// `value` held to the range of int: the toolkits count lines and code units in int.
template <std::integral TValue> constexpr int ClampToInt(TValue value) {
    if (std::cmp_less(value, INT_MIN)) {
        return INT_MIN;
    }
    if (std::cmp_greater(value, INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

// A place between two code units of a line.
struct TTextPosition {
    std::size_t Line = 0;
    std::size_t Column = 0;

    auto operator<=>(const TTextPosition&) const = default;
};

// The end of the last line; the start when there are no lines.
TTextPosition EndOfLines(const TTextLines& lines);

// Where a column of a line falls in the text shown for it: a column past the part kept before the ellipsis falls at
// the end of the ellipsis.
std::size_t ShownColumn(std::u16string_view line, std::size_t column);

// The column of a line that a place in its shown text stands for: a place on or after the ellipsis stands for the end
// of the line, since the rest of it is never shown.
std::size_t LineColumn(std::u16string_view line, std::size_t shownColumn);

// Where the keys move the caret to.
enum class TCaretStep { Left, Right, Up, Down, PageUp, PageDown, LineStart, LineEnd, TextStart, TextEnd };

// The place one step from `from`, with `page` lines in sight: left and right pass a character outside the basic plane
// whole, and a line's cut part at once; up and down keep the column where the line is long enough.
TTextPosition Stepped(const TTextLines& lines, TTextPosition from, TCaretStep step, std::size_t page);

// How many whole lines of `lineHeight` pixels a view `height` pixels high shows between its margins; at least one.
int WholeLinesInSight(int height, int lineHeight);

// Calls `part` with each line's share of the text from `from` to `to` (which must not come before `from`), and
// `lineBreak` between two lines; a view copies or measures a selection of millions of lines without a string a line.
template <typename TPart, typename TLineBreak>
void VisitBetween(const TTextLines& lines, TTextPosition from, TTextPosition to, TPart part, TLineBreak lineBreak) {
    if (from >= to) {
        return;
    }
    for (std::size_t line = from.Line; line <= to.Line; ++line) {
        const std::u16string_view text = lines[line];
        const std::size_t first = line == from.Line ? from.Column : 0;
        const std::size_t last = line == to.Line ? to.Column : text.size();
        part(text.substr(first, last - first));
        if (line < to.Line) {
            lineBreak();
        }
    }
}

// The number of code units of the text from `from` to `to` whose line breaks are `lineEndUnits` long.
std::size_t LengthBetween(const TTextLines& lines, TTextPosition from, TTextPosition to, std::size_t lineEndUnits);

// The text from `from` to `to`, lines joined by `lineEnd`; allocated once.
std::u16string TextBetween(const TTextLines& lines, TTextPosition from, TTextPosition to, std::u16string_view lineEnd);
