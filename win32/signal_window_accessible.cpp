// What the signal window tells screen readers.
#include "win32/signal_window_accessible.h"

#include "flow/accessible_names.h"
#include "win32/accessible_server.h"

#include <memory>

namespace {

std::vector<TAccessibleControl> NamedControls(const TSignalRows& rows, const TSignalChildControls& children) {
    std::vector<TAccessibleControl> named;
    for (const TSignalRow& row : rows.All()) {
        const char* name = FindAccessibleName(SignalWindowAccessibleNames(), row.Layout->Name);
        if (name == nullptr) {
            continue;
        }
        TAccessibleControl control{row.Layout, name, row.Place, rows.Visible(row), row.Text, nullptr};
        if (row.Layout->Kind == TControlKind::Memo && children.TradeLog() != nullptr) {
            control.Window = children.TradeLog()->Window();
            control.Text = children.TradeLog()->Text();
        } else if (row.Layout->Kind == TControlKind::ComboBox && children.PairSelector() != nullptr) {
            control.Window = children.PairSelector()->Window();
            control.Text = children.PairSelector()->SelectedText().value_or(u"");
        }
        named.push_back(std::move(control));
    }
    return named;
}

} // namespace

void ServeSignalWindowAccessible(HWND window, const TSignalRows& rows, const TSignalChildControls& children) {
    ServeWindowAccessible(window, std::make_shared<TAccessibleControls>(
                                      window, [&rows, &children] { return NamedControls(rows, children); }));
}
