// What the password dialog tells screen readers: its named controls, the painted picture and label included, and
// the password box named by its label.
#include "flow/accessible_names.h"
#include "flow/layout_table.h"
#include "win32/accessible_server.h"
#include "win32/password_dialog.h"
#include "win32/wide_text.h"

void TWin32PasswordDialog::ServeAccessibility() {
    ServeWindowAccessible(dialog_,
                          std::make_shared<TAccessibleControls>(dialog_, [this] { return AccessibleControls(); }));
}

std::vector<TAccessibleControl> TWin32PasswordDialog::AccessibleControls() const {
    std::vector<TAccessibleControl> named;
    const bool dialogShown = IsWindowVisible(dialog_) != FALSE;
    for (const TControlLayout& row : PasswordDialogLayout()) {
        const char* name = FindAccessibleName(PasswordDialogAccessibleNames(), row.Name);
        if (name == nullptr) {
            continue;
        }
        const TRect& g = row.Geometry;
        TAccessibleControl control{
            &row, name, {g.Left, g.Top, g.Left + g.Width, g.Top + g.Height}, dialogShown, {}, ControlWindow(row), {}};
        // The password box tells nothing of what was typed; every other control shows its layout's text.
        if (row.Kind != TControlKind::PasswordEdit) {
            control.Text = FromWide(WideFromAscii(row.Content));
        }
        if (control.Window != nullptr) {
            control.Shown = dialogShown && IsWindowVisible(control.Window) != FALSE;
        }
        named.push_back(std::move(control));
    }
    return named;
}
