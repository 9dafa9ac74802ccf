// The signal window's child controls, made from its layout rows.
#include "win32/signal_child_controls.h"

namespace {

constexpr int kTradeLogId = 101;

} // namespace

void TSignalChildControls::Create(HWND window, const TSignalRows& rows, TFontSet& fonts) {
    for (const TSignalRow& row : rows.All()) {
        if (row.Layout->Kind == TControlKind::Memo) {
            tradeLog_ = std::make_unique<TTradeLog>(window, kTradeLogId, row, fonts);
            tradeLog_->Show(row.Shown);
        } else if (row.Layout->Kind == TControlKind::ComboBox) {
            pairSelector_ = std::make_unique<TPairSelector>(window, kPairSelectorId, *row.Layout, fonts);
            pairSelector_->Show(row.Shown);
        }
    }
}
