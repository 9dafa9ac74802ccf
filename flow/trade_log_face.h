// What a trade-log view asks of its toolkit: measuring and drawing text, its scroll bars, its caret and the
// clipboard. The model (flow/trade_log_model.h) decides; a face only answers these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A size or a place in pixels of a view's inner area.
struct TTradeLogPoint {
    int X = 0;
    int Y = 0;
};

// The vertical scroll bar's figures in lines: `Lines` in all, `Page` in sight, `Top` the first in sight.
struct TTradeLogRows {
    long long Lines = 0;
    int Page = 1;
    long long Top = 0;
};

// The horizontal scroll bar's figures in pixels: `Width` of the text with its margins, `Room` in sight, `Left`
// scrolled past.
struct TTradeLogColumns {
    int Width = 0;
    int Room = 0;
    int Left = 0;
};

// Where the caret goes, in pixels of the view's inner area: the top of its line; out of sight above the view when the
// line is not in sight.
struct TTradeLogCaret {
    int X = 0;
    int Y = 0;
    int Height = 1;
};

// Draws one painting of a view's lines.
class TTradeLogCanvas {
public:
    virtual ~TTradeLogCanvas() = default;

    // Draws `run` with its left end at `x` and its top at `top`, highlighted as selected or plain.
    virtual void DrawRun(int x, int top, std::u16string_view run, bool selected) = 0;

    // Fills `width` pixels from `x` at `top`, a line high, as selected: a selected line break.
    virtual void FillSelected(int x, int top, int width) = 0;
};

// The toolkit's part of a trade-log view.
class TTradeLogFace {
public:
    virtual ~TTradeLogFace() = default;

    // The width in pixels of the first `units` code units of `shown` in the view's font.
    virtual int TextWidth(std::u16string_view shown, std::size_t units) const = 0;

    // The height in pixels of one line, at least one.
    virtual int LineHeight() const = 0;

    // The size of the view's inner area, where the lines are drawn, in pixels.
    virtual TTradeLogPoint InnerSize() const = 0;

    // Sets the scroll bars to these figures; a bar shows only while its figures exceed what is in sight. Setting one
    // may change the inner size and come back to the model as a resize.
    virtual void ShowRows(const TTradeLogRows& rows) = 0;
    virtual void ShowColumns(const TTradeLogColumns& columns) = 0;

    // Draws the view once more, soon.
    virtual void Repaint() = 0;

    // Moves the caret (drawn only while the view has the focus).
    virtual void PlaceCaret(const TTradeLogCaret& caret) = 0;

    // Puts `text` on the clipboard as text.
    virtual void PutOnClipboard(const std::u16string& text) = 0;
};
