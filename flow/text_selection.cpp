// Selections in a trade log's lines: where a place falls in a cut line, and the text between two places.
#include "flow/text_selection.h"

#include "flow/text_cut.h"

#include <algorithm>

// Moves a caret through lines that are held whole but shown cut, and measures or copies the text
// between two places. Positions are columns of the full line; a step left or right converts to
// shown columns, moves by one and converts back, so the ellipsis counts as one stop.
TTextPosition EndOfLines(const TTextLines& lines) {
    if (lines.empty()) {
        return {};
    }
    return {lines.size() - 1, lines[lines.size() - 1].size()};
}

// For a 2500-unit line with 2000 kept, column 2000 stays as it is and 2001 to 2500 all become
// 2001.
std::size_t ShownColumn(std::u16string_view line, std::size_t column) {
    const std::size_t kept = KeptLength(line, kLongestTradeLogLine);
    return column <= kept ? column : kept + 1;
}

// Undoes ShownColumn only within the kept part: in that same line, hidden column 2100 is shown at
// 2001 and comes back as 2500.
std::size_t LineColumn(std::u16string_view line, std::size_t shownColumn) {
    const std::size_t kept = KeptLength(line, kLongestTradeLogLine);
    return shownColumn <= kept ? shownColumn : line.size();
}

namespace {

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The place on `line` nearest the column of `from`.
TTextPosition OnLine(const TTextLines& lines, TTextPosition from, std::size_t line) {
    // The wanted column is not remembered: moving from column 9 onto a 3-unit line gives 3, and
    // the next step starts from there.
    return {line, std::min(from.Column, lines[line].size())};
}

TTextPosition StepLeft(const TTextLines& lines, TTextPosition from) {
    const std::u16string_view text = lines[from.Line];
    const std::size_t shown = ShownColumn(text, from.Column);
    if (shown > 0) {
        const std::size_t column = LineColumn(text, shown - 1);
        // A low surrogate here means the caret would stand inside a pair, so it goes one unit
        // further. The size check comes first because the column may be the line's end.
        const bool splits = column > 0 && column < text.size() && IsLowSurrogate(text[column]);
        return {from.Line, splits ? column - 1 : column};
    }
    return from.Line > 0 ? TTextPosition{from.Line - 1, lines[from.Line - 1].size()} : from;
}

TTextPosition StepRight(const TTextLines& lines, TTextPosition from) {
    const std::u16string_view text = lines[from.Line];
    const std::size_t shown = ShownColumn(text, from.Column);
    // Both sides are shown columns, so a place hidden behind the ellipsis already counts as the
    // line's end and the step goes on to the next line.
    if (shown < ShownColumn(text, text.size())) {
        const std::size_t column = LineColumn(text, shown + 1);
        const bool splits = column < text.size() && IsLowSurrogate(text[column]);
        return {from.Line, splits ? column + 1 : column};
    }
    return from.Line + 1 < lines.size() ? TTextPosition{from.Line + 1, 0} : from;
}

} // namespace

TTextPosition Stepped(const TTextLines& lines, TTextPosition from, TCaretStep step, std::size_t page) {
    if (lines.empty()) {
        return {};
    }
    // The subtraction relies on the return above: with no lines it would wrap to a huge index.
    const std::size_t last = lines.size() - 1;
    switch (step) {
    case TCaretStep::Left:
        return StepLeft(lines, from);
    case TCaretStep::Right:
        return StepRight(lines, from);
    case TCaretStep::Up:
        return OnLine(lines, from, from.Line > 0 ? from.Line - 1 : 0);
    case TCaretStep::Down:
        return OnLine(lines, from, std::min(from.Line + 1, last));
    case TCaretStep::PageUp:
        return OnLine(lines, from, from.Line > page ? from.Line - page : 0);
    case TCaretStep::PageDown:
        return OnLine(lines, from, std::min(from.Line + page, last));
    case TCaretStep::LineStart:
        return {from.Line, 0};
    case TCaretStep::LineEnd:
        return {from.Line, lines[from.Line].size()};
    case TCaretStep::TextStart:
        return {};
    case TCaretStep::TextEnd:
        return EndOfLines(lines);
    }
    return from;
}

int WholeLinesInSight(int height, int lineHeight) {
    // A height of 108 with 20-pixel lines leaves 100 between the margins, so 5; the inner bound
    // keeps a zero line height from dividing.
    return std::max(1, (height - 2 * kTradeLogTextMargin) / std::max(1, lineHeight));
}

std::size_t LengthBetween(const TTextLines& lines, TTextPosition from, TTextPosition to, std::size_t lineEndUnits) {
    std::size_t units = 0;
    VisitBetween(
        lines, from, to, [&](std::u16string_view part) { units += part.size(); }, [&] { units += lineEndUnits; });
    return units;
}

std::u16string TextBetween(const TTextLines& lines, TTextPosition from, TTextPosition to, std::u16string_view lineEnd) {
    std::u16string text;
    // Measured by the same walk that fills the text, so the appends never outgrow the reserve.
    text.reserve(LengthBetween(lines, from, to, lineEnd.size()));
    VisitBetween(
        lines, from, to, [&](std::u16string_view part) { text += part; }, [&] { text += lineEnd; });
    return text;
}
