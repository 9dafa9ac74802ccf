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
        TAccessibleControl control{row.Layout, name, row.Place, rows.Visible(row), row.Text, nullptr, {}};
        if (row.Layout->Kind == TControlKind::Memo && children.TradeLog() != nullptr) {
            control.Window = children.TradeLog()->Window();
            // A share of the log's lines: a question about any control of the window copies none of them.
            control.Lines = children.TradeLog()->Lines();
        } else if (row.Layout->Kind == TControlKind::ComboBox && children.PairSelector() != nullptr) {
            control.Window = children.PairSelector()->Window();
            control.Text = children.PairSelector()->SelectedText().value_or(u"");
        }
        named.push_back(std::move(control));
    }
    return named;
}

// Whether `row` lies inside `ancestor`, at any depth.
bool Inside(const TSignalRows& rows, const TSignalRow& row, const TSignalRow& ancestor) {
    for (int parent = row.Parent; parent >= 0; parent = rows.All()[static_cast<std::size_t>(parent)].Parent) {
        if (&rows.All()[static_cast<std::size_t>(parent)] == &ancestor) {
            return true;
        }
    }
    return false;
}

// Whether the change of `changed` is one of `row` too: its own, or the showing or hiding of a row it lies in, which
// shows or hides it with it unless it is hidden itself.
bool ChangesWith(const TSignalRows& rows, const TSignalRow& row, const TSignalRow& changed, TAccessibleChange change) {
    return &row == &changed || (change != TAccessibleChange::Text && row.Shown && Inside(rows, row, changed));
}

} // namespace

void ServeSignalWindowAccessible(HWND window, const TSignalRows& rows, const TSignalChildControls& children) {
    ServeWindowAccessible(window, std::make_shared<TAccessibleControls>(
                                      window, [&rows, &children] { return NamedControls(rows, children); }));
}

void AnnounceSignalControlChange(HWND window, const TSignalRows& rows, const TSignalChildControls& children,
                                 TSignalControl control, TAccessibleChange change) {
    if (window == nullptr) {
        return;
    }
    if (control == TSignalControl::Window) {
        if (change == TAccessibleChange::Text) {
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
        }
        return;
    }
    const TSignalRow* changed = rows.Find(control);
    if (changed == nullptr) {
        return;
    }
    const std::vector<TAccessibleControl> named = NamedControls(rows, children);
    for (std::size_t i = 0; i < named.size(); ++i) {
        for (const TSignalRow& row : rows.All()) {
            if (row.Layout == named[i].Layout && ChangesWith(rows, row, *changed, change)) {
                AnnounceControlChange(window, named[i], i, change);
            }
        }
    }
}
