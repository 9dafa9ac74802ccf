// What each face's test program gives the face contract for the signal window's trade log: a user's keys and mouse
// on it, and what it shows back (its selection, its scroll bars, the clipboard).
#pragma once

#include "flow/trade_log_face.h"
#include "flow/trade_log_model.h"

#include <string>

class TFaceDriver;

// The trade log of the signal window a face's driver made; the window is shown before any of these is used.
class TTradeLogDriver {
public:
    virtual ~TTradeLogDriver() = default;

    // Presses the toolkit's key for `key` in the trade log (Ctrl+A, Ctrl+C for selecting all and copying), with
    // Shift and Ctrl held as asked.
    virtual void PressTradeLogKey(TTradeLogKey key, bool shift, bool control) = 0;

    // Presses the left button at `from` of the trade log's inner area, moves the mouse to each of `to` in turn with
    // the button held and lets it go at the last.
    virtual void DragInTradeLog(TTradeLogPoint from, std::initializer_list<TTradeLogPoint> to) = 0;

    // The height of one of its lines and the size of its inner area, in pixels.
    virtual int TradeLogLineHeight() = 0;
    virtual TTradeLogPoint TradeLogInnerSize() = 0;

    // Its selected text, lines joined as the face's text controls join them; what its scroll bars show (the pixels
    // scrolled to the right, the first line in sight).
    virtual std::u16string TradeLogSelection() = 0;
    virtual TTradeLogPoint TradeLogScroll() = 0;

    // The text on the system's clipboard, and a text put there as another program would.
    virtual std::u16string ClipboardText() = 0;
    virtual void SetClipboardText(const std::u16string& text) = 0;
};

// The trade-log part of a face's driver; each face's driver has one.
TTradeLogDriver& TradeLogDriverOf(TFaceDriver& driver);
