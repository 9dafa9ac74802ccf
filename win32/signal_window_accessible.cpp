// What the signal window tells screen readers: its named controls as they stand, painted or child windows.
#include "flow/accessible_names.h"
#include "win32/accessible_server.h"
#include "win32/signal_window.h"
#include "win32/wide_text.h"

void TWin32SignalWindow::ServeAccessibility() {
    accessible_ = std::make_shared<TAccessibleControls>(window_, [this] { return AccessibleControls(); });
    ServeWindowAccessible(window_, accessible_);
}

std::vector<TAccessibleControl> TWin32SignalWindow::AccessibleControls() const {
    std::vector<TAccessibleControl> named;
    for (const TControlState& state : controls_) {
        const char* name = FindAccessibleName(SignalWindowAccessibleNames(), state.Layout->Name);
        if (name == nullptr) {
            continue;
        }
        TAccessibleControl control{state.Layout, name, state.Place, Visible(state), state.Text, nullptr};
        if (state.Layout->Kind == TControlKind::Memo) {
            control.Window = memo_;
            control.Text = Text(TSignalControl::Memo_trade_log);
        } else if (state.Layout->Kind == TControlKind::ComboBox && pairSelector_ != nullptr) {
            control.Window = pairSelector_->Window();
            control.Text = pairSelector_->SelectedText().value_or(u"");
        }
        named.push_back(std::move(control));
    }
    return named;
}
