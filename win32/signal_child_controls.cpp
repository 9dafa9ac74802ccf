// The signal window's child controls, made from its layout rows.
#include "win32/signal_child_controls.h"

#include "win32/layout_types.h"

namespace {

constexpr int kTradeLogId = 101;

} // namespace

void TSignalChildControls::Create(HWND window, const TSignalRows& rows, TFontSet& fonts) {
    for (const TSignalRow& row : rows.All()) {
        if (row.Layout->Kind == TControlKind::Memo) {
            // The view's thin border is drawn by the window around its row.
            const RECT& place = row.Place;
            const RECT inside{place.left + 1, place.top + 1, place.right - 1, place.bottom - 1};
            const TControlLayout& layout = *row.Layout;
            tradeLog_ = std::make_unique<TWin32TradeLogView>(
                window, kTradeLogId, inside,
                TWin32TradeLogView::TLook{fonts.Get(layout.FontRole, layout.FontPixels, layout.Bold),
                                          ToColorRef(layout.TextColour), ToColorRef(kMemoFill)});
            tradeLog_->Show(row.Shown);
        } else if (row.Layout->Kind == TControlKind::ComboBox) {
            pairSelector_ = std::make_unique<TPairSelector>(window, kPairSelectorId, *row.Layout, fonts);
            pairSelector_->Show(row.Shown);
        }
    }
}
