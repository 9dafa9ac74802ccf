// The trade log's behaviour, once for every face: its lines, caret and selection, what a point stands for, how it
// scrolls, and what the keys, the mouse and the wheel do to it.
#pragma once

#include "flow/text_selection.h"
#include "flow/trade_log_face.h"
#include "service/text_lines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The keys a trade log answers; a face turns its toolkit's keys into these.
enum class TTradeLogKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, SelectAll, Copy };

// A toolkit's code of a key and the trade log's key it stands for.
template <typename TCode> struct TTradeLogKeyCode {
    TCode Code;
    TTradeLogKey Key;
};

// The trade log's key for `code` in a face's table of its keys; none for a key the trade log leaves alone.
template <typename TCode, std::size_t Size>
std::optional<TTradeLogKey> FindTradeLogKey(const TTradeLogKeyCode<TCode> (&table)[Size], TCode code) {
    for (const TTradeLogKeyCode<TCode>& each : table) {
        if (each.Code == code) {
            return each.Key;
        }
    }
    return std::nullopt;
}

// How far a wheel's notch scrolls, as the user set it for every program: `Lines` a notch, a page a notch where
// `ByPage` holds, nothing where both are off.
struct TWheelSetting {
    int Lines = 3;
    bool ByPage = false;
};

// The lines a text set on the trade log as a whole stands for: split at each CRLF, LF or CR, as a text box splits a
// pasted text; an empty text is no line at all.
TTextLines TradeLogLinesOf(std::u16string_view text);

// A read-only, non-wrapping view of text lines with a caret, selected with the mouse or with Shift and the keys,
// copied with Ctrl+C. It keeps a share of the lines and measures and draws only those in sight, and only the first
// part of a very long one (flow/text_cut.h), so that a log of millions of lines or a line of megabytes costs no more
// than a short one. The selection runs from the anchor, where it began, to the caret.
class TTradeLogModel {
public:
    // `lineEnd` joins the lines of a copied or read-out text, as the toolkit's text controls do.
    TTradeLogModel(TTradeLogFace& face, std::u16string lineEnd);

    // Replaces every line, puts the caret at the start with nothing selected and scrolls to the top-left corner.
    void SetLines(TTextLines lines);
    const TTextLines& Lines() const { return lines_; }

    // The whole text and the selected text, lines joined by the line end.
    std::u16string Text() const;
    std::u16string SelectedText() const;
    bool HasSelection() const { return anchor_ != caret_; }
    TTextPosition Anchor() const { return anchor_; }
    TTextPosition Caret() const { return caret_; }

    // The first line in sight and the pixels scrolled to the right.
    std::size_t Top() const { return top_; }
    int Left() const { return left_; }
    // The horizontal scroll range's text width: the widest line shown since the last fill, since measuring every line
    // of a long log would cost more than the rest of a refresh.
    int WidestShown() const { return widestShown_; }

    // Moves the caret (Shift: extending the selection), selects all, or copies; false for a key it does not take.
    bool Press(TTradeLogKey key, bool shift, bool control);
    void SelectAll();
    // Puts the selected text on the clipboard; with nothing selected the clipboard keeps what it had.
    void Copy() const;

    // The left button went down at `point` (Shift: extending the selection), moved there while held, or let go.
    void MouseDown(TTradeLogPoint point, bool extend);
    void MouseDrag(TTradeLogPoint point);
    void MouseUp();
    bool Selecting() const { return selecting_; }

    // The wheel moved by `delta` (120 a notch, positive away from the user).
    void Wheel(int delta, TWheelSetting setting);

    // Scrolls to this top line and left pixel, held to what the lines allow.
    void ScrollTo(long long top, long long left);

    // The inner area or the font changed size.
    void Resize();
    void Restyle();

    // The place a point of the inner area stands for: past a character's middle is after it.
    TTextPosition PositionAt(TTradeLogPoint point) const;

    // Draws the lines in sight whose rows meet the pixels from `top` to `bottom`.
    void Paint(TTradeLogCanvas& canvas, int top, int bottom) const;

    // Places the caret where it stands now, as when the view takes the focus.
    void PlaceCaret() const;

    // How many whole lines are in sight.
    int LinesInSight() const;

private:
    std::u16string ShownText(std::size_t line) const;
    int ShownWidth(std::size_t line, std::size_t units) const;
    int TextLeft() const;
    void MoveCaret(TTextPosition place, bool extend);
    void ScrollIntoSight(TTextPosition place);
    void MeasureLinesInSight();
    void ShowColumns();
    void PaintLine(TTradeLogCanvas& canvas, std::size_t line, int top) const;

    TTradeLogFace& face_;
    std::u16string lineEnd_;
    TTextLines lines_;
    TTextPosition anchor_;
    TTextPosition caret_;
    bool selecting_ = false;
    std::size_t top_ = 0;
    int left_ = 0;
    int widestShown_ = 0;
    // Wheel movement not yet turned into whole lines: a touchpad sends many movements smaller than one notch.
    int wheelRest_ = 0;
};
