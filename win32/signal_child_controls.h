// The signal window's child controls, made from its layout rows: the trade log and the pair selector.
#pragma once

#include "win32/font_set.h"
#include "win32/pair_selector.h"
#include "win32/signal_rows.h"
#include "win32/trade_log_view.h"
#include "win32/windows_api.h"

#include <memory>

// The controls that draw themselves. The window paints every other row; these two take the keyboard focus.
class TSignalChildControls {
public:
    // The number by which the window knows the pair selector in its notifications.
    static constexpr int kPairSelectorId = 102;

    // Makes the controls as children of `window` from their rows, in creation order, which is the tab order: the
    // trade log, then the pair selector.
    void Create(HWND window, const TSignalRows& rows, TFontSet& fonts);

    // Null until the controls are made.
    TWin32TradeLogView* TradeLog() const { return tradeLog_.get(); }
    TPairSelector* PairSelector() const { return pairSelector_.get(); }

private:
    std::unique_ptr<TWin32TradeLogView> tradeLog_;
    std::unique_ptr<TPairSelector> pairSelector_;
};
