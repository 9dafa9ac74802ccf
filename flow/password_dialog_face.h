// What a face of the password dialog does for the flow.
#pragma once

#include <string>

class TPasswordDlg;

// One toolkit's password dialog: it shows itself, hands each press of OK with the typed text to the flow
// (TPasswordDlg::OKBtnClick) and closes with the result the flow leaves behind.
class TPasswordDialogFace {
public:
    virtual ~TPasswordDialogFace() = default;

    // Shows a new dialog with an empty password field modally and returns the result it ends with. Each press of OK
    // calls `dialog.OKBtnClick` with the typed text and then ends the dialog with `dialog.ModalResult()`; Cancel,
    // Escape and closing the dialog end it with mrCancel. While it is shown, the program's other windows are
    // disabled.
    virtual int ShowModal(TPasswordDlg& dialog) = 0;

    // Shows the error box while the dialog is still on screen, and waits until the user has dismissed it.
    virtual void ShowErrorBox(const std::u16string& text) = 0;
};
