// The trade log's behaviour, once for every face.
#include "flow/trade_log_model.h"

#include "flow/text_cut.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Turns keys, mouse and wheel movements into a caret, an anchor and a scroll position over the
// held lines, and has the face measure, draw and set the scroll bars to match. Keys and clicks go
// through MoveCaret, which scrolls the caret into sight before it repaints; a drag and the wheel
// call ScrollTo themselves. Caret and anchor columns count units of the stored line, while
// measuring and drawing work on the shortened text of ShownText, so ShownColumn and LineColumn
// convert at each crossing. The face may call Resize from within a scroll bar update, so the
// scroll fields must be up to date before such a call.
constexpr int kWheelNotch = 120;

// The second half of a UTF-16 pair: a column right before such a unit would split one character in
// two.
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The steps the moving keys take; Ctrl takes Home and End to the ends of the whole text.
TCaretStep StepOf(TTradeLogKey key, bool control) {
    switch (key) {
    case TTradeLogKey::Left:
        return TCaretStep::Left;
    case TTradeLogKey::Right:
        return TCaretStep::Right;
    case TTradeLogKey::Up:
        return TCaretStep::Up;
    case TTradeLogKey::Down:
        return TCaretStep::Down;
    case TTradeLogKey::PageUp:
        return TCaretStep::PageUp;
    case TTradeLogKey::PageDown:
        return TCaretStep::PageDown;
    case TTradeLogKey::Home:
        return control ? TCaretStep::TextStart : TCaretStep::LineStart;
    // Only End gets here, since Press deals with SelectAll and Copy before asking for a step.
    default:
        return control ? TCaretStep::TextEnd : TCaretStep::LineEnd;
    }
}

} // namespace

TTextLines TradeLogLinesOf(std::u16string_view text) {
    // Without this return the push after the loop would make one empty line of an empty text.
    if (text.empty()) {
        return {};
    }
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == u'\r' || text[at] == u'\n') {
            lines.push_back(text.substr(start, at - start));
            // A CRLF is one break: in "a\r\nb" the CR at 1 ends "a", the LF at 2 is skipped and
            // the next line starts at 3. Without the skip an empty line would appear between them.
            if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') {
                ++at;
            }
            start = at + 1;
        }
    }
    // What follows the last break is a line even when it is empty, so "a\n" gives "a" and "".
    lines.push_back(text.substr(start));
    std::size_t units = 0;
    for (const std::u16string_view line : lines) {
        units += line.size();
    }
    // The builder is told the number of lines and their total units, breaks left out, before the
    // first line, hence the two passes. The views in `lines` point into `text`.
    TTextLines::TBuilder builder(lines.size(), units);
    for (const std::u16string_view line : lines) {
        builder.Add(line);
    }
    return builder.Finish();
}

TTradeLogModel::TTradeLogModel(TTradeLogFace& face, std::u16string lineEnd)
    : face_(face), lineEnd_(std::move(lineEnd)) {}

// The positions and widths of the old lines are cleared before Resize, which measures from top_
// and would otherwise keep the old widest line. A drag under way ends here too.
void TTradeLogModel::SetLines(TTextLines lines) {
    lines_ = std::move(lines);
    anchor_ = {};
    caret_ = {};
    selecting_ = false;
    top_ = 0;
    left_ = 0;
    widestShown_ = 0;
    wheelRest_ = 0;
    Resize();
    face_.Repaint();
    PlaceCaret();
}

std::u16string TTradeLogModel::Text() const {
    return TextBetween(lines_, {}, EndOfLines(lines_), lineEnd_);
}

std::u16string TTradeLogModel::SelectedText() const {
    // The caret stands before the anchor when the selection was made backwards, so the two are put
    // in text order first.
    return TextBetween(lines_, std::min(anchor_, caret_), std::max(anchor_, caret_), lineEnd_);
}

bool TTradeLogModel::Press(TTradeLogKey key, bool shift, bool control) {
    if (key == TTradeLogKey::Copy) {
        Copy();
    } else if (key == TTradeLogKey::SelectAll) {
        SelectAll();
    } else {
        // The step starts from the caret, also when a selection exists; without Shift, MoveCaret
        // then drops the selection.
        MoveCaret(Stepped(lines_, caret_, StepOf(key, control), static_cast<std::size_t>(LinesInSight())), shift);
    }
    return true;
}

void TTradeLogModel::SelectAll() {
    // The anchor goes to the start first and extending leaves it there; the view follows the caret
    // to the last line.
    anchor_ = {};
    MoveCaret(EndOfLines(lines_), true);
}

void TTradeLogModel::Copy() const {
    if (HasSelection()) {
        face_.PutOnClipboard(SelectedText());
    }
}

void TTradeLogModel::MouseDown(TTradeLogPoint point, bool extend) {
    selecting_ = true;
    MoveCaret(PositionAt(point), extend);
}

void TTradeLogModel::MouseDrag(TTradeLogPoint point) {
    if (!selecting_) {
        return;
    }
    // Dragging past an edge scrolls one step a move, so that the selection can reach lines out of sight.
    const TTradeLogPoint size = face_.InnerSize();
    const int down = point.Y < 0 ? -1 : (point.Y >= size.Y ? 1 : 0);
    const int right = point.X < 0 ? -kTradeLogHorizontalStep : (point.X >= size.X ? kTradeLogHorizontalStep : 0);
    // Scrolling comes before PositionAt, which reads top_ and left_ to tell what lies under the
    // point.
    ScrollTo(static_cast<long long>(top_) + down, static_cast<long long>(left_) + right);
    // Set directly rather than through MoveCaret, whose ScrollIntoSight could scroll further than
    // the one step. The anchor stays, so the selection grows or shrinks.
    caret_ = PositionAt(point);
    face_.Repaint();
    PlaceCaret();
}

void TTradeLogModel::MouseUp() {
    selecting_ = false;
}

void TTradeLogModel::Wheel(int delta, TWheelSetting setting) {
    const int perNotch = setting.ByPage ? std::max(1, LinesInSight()) : setting.Lines;
    if (perNotch <= 0) {
        return;
    }
    // A turn the other way starts afresh rather than first paying back what the last direction left.
    if ((wheelRest_ > 0 && delta < 0) || (wheelRest_ < 0 && delta > 0)) {
        wheelRest_ = 0;
    }
    wheelRest_ += delta;
    // At 3 lines a notch, a first movement of 30 gives 90 / 120, no line, and stays in wheelRest_.
    // A second makes 60, so 180 / 120 is one line, which uses up 40 and leaves 20 for the next
    // movement.
    const long long lines = static_cast<long long>(wheelRest_) * perNotch / kWheelNotch;
    if (lines == 0) {
        return;
    }
    wheelRest_ -= static_cast<int>(lines * kWheelNotch / perNotch);
    // The wheel turned away from the user (a positive movement) brings earlier lines into sight.
    ScrollTo(static_cast<long long>(top_) - lines, left_);
}

void TTradeLogModel::ScrollTo(long long top, long long left) {
    // The last top that still fills the view: 90 for 100 lines with 10 in sight, and 0 when all
    // lines fit.
    const long long lastTop = std::max(0LL, static_cast<long long>(lines_.size()) - LinesInSight());
    const auto newTop = static_cast<std::size_t>(std::clamp(top, 0LL, lastTop));
    if (newTop != top_) {
        // Stored before ShowRows, which may come back through Resize and read it.
        top_ = newTop;
        face_.ShowRows({static_cast<long long>(lines_.size()), LinesInSight(), static_cast<long long>(top_)});
        // Has to precede the horizontal limit below, since lines just scrolled in may be wider
        // than those seen so far.
        MeasureLinesInSight();
    }
    const long long lastLeft =
        std::max(0LL, static_cast<long long>(widestShown_) + 2 * kTradeLogTextMargin - face_.InnerSize().X);
    const int newLeft = ClampToInt(std::clamp(left, 0LL, lastLeft));
    if (newLeft != left_) {
        left_ = newLeft;
        ShowColumns();
    }
    face_.Repaint();
    PlaceCaret();
}

void TTradeLogModel::Resize() {
    // Showing or hiding one scroll bar narrows or widens the room of the other, which may come back here; the outer
    // call finishes with the last size.
    const long long lastTop = std::max(0LL, static_cast<long long>(lines_.size()) - LinesInSight());
    // Keeps a taller view from ending in blank rows: with 100 lines and top 90, growing from 10 to
    // 15 lines in sight moves the top to 85.
    top_ = static_cast<std::size_t>(std::min(static_cast<long long>(top_), lastTop));
    face_.ShowRows({static_cast<long long>(lines_.size()), LinesInSight(), static_cast<long long>(top_)});
    MeasureLinesInSight();
}

void TTradeLogModel::Restyle() {
    // The width only grows otherwise, so one measured in a larger font would keep the scroll range
    // too wide.
    widestShown_ = 0;
    Resize();
    face_.Repaint();
    PlaceCaret();
}

TTextPosition TTradeLogModel::PositionAt(TTradeLogPoint point) const {
    if (lines_.empty()) {
        return {};
    }
    const int lineHeight = std::max(1, face_.LineHeight());
    const int offset = point.Y - kTradeLogTextMargin;
    const long long row = offset >= 0 ? offset / lineHeight : -((lineHeight - 1 - offset) / lineHeight);
    const long long line = static_cast<long long>(top_) + row;
    if (line < 0) {
        return {};
    }
    if (static_cast<unsigned long long>(line) >= lines_.size()) {
        return EndOfLines(lines_);
    }
    const auto index = static_cast<std::size_t>(line);
    const std::u16string shown = ShownText(index);
    const int x = point.X - TextLeft();
    // The last place whose left part is no wider than the point, found by halving: widths grow with the units.
    std::size_t low = 0;
    std::size_t high = shown.size();
    while (low < high) {
        // Rounded up so that each pass shrinks the range: with low 3 and high 4, rounding down
        // would give 3 again and never end.
        const std::size_t middle = (low + high + 1) / 2;
        if (face_.TextWidth(shown, middle) <= x) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    std::size_t column = low;
    if (column < shown.size()) {
        const int left = face_.TextWidth(shown, column);
        const int right = face_.TextWidth(shown, column + 1);
        // For a character from 20 to 30, x = 25 stays before it and 26 goes after it.
        if (x > (left + right) / 2) {
            ++column;
        }
    }
    if (column > 0 && column < shown.size() && IsLowSurrogate(shown[column])) {
        // Never between the halves of one character: before or after it, whichever its middle says.
        const int left = face_.TextWidth(shown, column - 1);
        const int right = face_.TextWidth(shown, column + 1);
        column = x > (left + right) / 2 ? column + 1 : column - 1;
    }
    // Back from a column of the shown text to one of the stored line, which is what caret and
    // anchor hold.
    return {index, LineColumn(lines_[index], column)};
}

void TTradeLogModel::Paint(TTradeLogCanvas& canvas, int top, int bottom) const {
    const int lineHeight = std::max(1, face_.LineHeight());
    std::size_t line = top_;
    for (int y = kTradeLogTextMargin; line < lines_.size() && y <= bottom; ++line, y += lineHeight) {
        // Rows ending above the painted area are skipped but still advance `y`, so later lines
        // keep their places.
        if (y + lineHeight > top) {
            PaintLine(canvas, line, y);
        }
    }
}

void TTradeLogModel::PlaceCaret() const {
    const int lineHeight = std::max(1, face_.LineHeight());
    if (lines_.empty()) {
        face_.PlaceCaret({TextLeft(), kTradeLogTextMargin, lineHeight});
        return;
    }
    const long long row = static_cast<long long>(caret_.Line) - static_cast<long long>(top_);
    // A row equal to LinesInSight is the partly visible one below the whole lines, so the caret
    // still shows there.
    const bool inSight = row >= 0 && row <= LinesInSight();
    const int x = ShownWidth(caret_.Line, ShownColumn(lines_[caret_.Line], caret_.Column));
    face_.PlaceCaret(
        {TextLeft() + x, inSight ? kTradeLogTextMargin + ClampToInt(row) * lineHeight : -2 * lineHeight, lineHeight});
}

int TTradeLogModel::LinesInSight() const {
    return WholeLinesInSight(face_.InnerSize().Y, face_.LineHeight());
}

std::u16string TTradeLogModel::ShownText(std::size_t line) const {
    // Measuring, hit-testing and painting all use this same cut, which keeps their columns and
    // widths in agreement.
    return CutWithEllipsis(lines_[line], kLongestTradeLogLine);
}

int TTradeLogModel::ShownWidth(std::size_t line, std::size_t units) const {
    const std::u16string shown = ShownText(line);
    // Asking for more units than are shown means the whole shown text; MeasureLinesInSight relies
    // on this.
    return face_.TextWidth(shown, std::min(units, shown.size()));
}

int TTradeLogModel::TextLeft() const {
    return kTradeLogTextMargin - left_;
}

void TTradeLogModel::MoveCaret(TTextPosition place, bool extend) {
    caret_ = place;
    if (!extend) {
        anchor_ = caret_;
    }
    ScrollIntoSight(caret_);
    face_.Repaint();
    PlaceCaret();
}

void TTradeLogModel::ScrollIntoSight(TTextPosition place) {
    if (lines_.empty()) {
        return;
    }
    const auto inSight = static_cast<std::size_t>(LinesInSight());
    std::size_t top = top_;
    if (place.Line < top) {
        top = place.Line;
    } else if (place.Line >= top + inSight) {
        top = place.Line - inSight + 1;
    }
    ScrollTo(static_cast<long long>(top), left_);
    const int x = ShownWidth(place.Line, ShownColumn(lines_[place.Line], place.Column));
    const int room = face_.InnerSize().X - 2 * kTradeLogTextMargin;
    // Widened before the horizontal scroll, whose limit comes from widestShown_ and could
    // otherwise stop short of the caret.
    widestShown_ = std::max(widestShown_, x);
    MeasureLinesInSight();
    // With left_ 50 and room 200, x = 30 scrolls to 30, x = 260 to 60, and anything from 50 to 250
    // leaves the view still.
    ScrollTo(static_cast<long long>(top_), x < left_ ? x : (x > left_ + room ? x - room : left_));
}

void TTradeLogModel::MeasureLinesInSight() {
    // The lines wholly or partly in sight.
    const auto inSight = static_cast<std::size_t>(LinesInSight()) + 1;
    for (std::size_t line = top_; line < lines_.size() && line < top_ + inSight; ++line) {
        widestShown_ = std::max(widestShown_, ShownWidth(line, lines_[line].size() + 1));
    }
    ShowColumns();
}

void TTradeLogModel::ShowColumns() {
    const int width = widestShown_ + 2 * kTradeLogTextMargin;
    const int room = std::max(0, face_.InnerSize().X);
    // Narrower text or a wider view pulls the scroll position back, to 0 once everything fits. The
    // inner max keeps the upper bound from going below the lower one, which std::clamp requires.
    left_ = std::clamp(left_, 0, std::max(0, width - room));
    face_.ShowColumns({width, room, left_});
}

void TTradeLogModel::PaintLine(TTradeLogCanvas& canvas, std::size_t line, int top) const {
    const std::u16string shown = ShownText(line);
    const std::u16string_view text = lines_[line];
    const TTextPosition start = std::min(anchor_, caret_);
    const TTextPosition stop = std::max(anchor_, caret_);
    const int left = TextLeft();
    // A line untouched by the selection is drawn in one plain run.
    if (start == stop || line < start.Line || line > stop.Line) {
        canvas.DrawRun(left, top, shown, false);
        return;
    }
    // Three runs: before the selection, the selection, after it; each placed by the width of what comes before it.
    const std::size_t from = ShownColumn(text, line == start.Line ? start.Column : 0);
    // Never less than `from`, as the unsigned difference below would wrap around. On "abcdef"
    // selected from 2 to 4 the runs are "ab", "cd" and "ef"; a line between the first and last is
    // selected from 0 to its end.
    const std::size_t to = std::max(from, ShownColumn(text, line == stop.Line ? stop.Column : text.size()));
    const std::u16string_view whole = shown;
    if (from > 0) {
        canvas.DrawRun(left, top, whole.substr(0, from), false);
    }
    if (to > from) {
        canvas.DrawRun(left + face_.TextWidth(shown, from), top, whole.substr(from, to - from), true);
    }
    if (to < shown.size()) {
        canvas.DrawRun(left + face_.TextWidth(shown, to), top, whole.substr(to), false);
    }
    // The last selected line is left out, since the selection stops before its break.
    if (line < stop.Line) {
        // The line break is selected as well: a space's width of highlight after the text, as text editors show it.
        canvas.FillSelected(left + face_.TextWidth(shown, shown.size()), top, face_.TextWidth(u" ", 1));
    }
}
