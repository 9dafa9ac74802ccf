// The password dialog as a Windows dialog box on its own modal loop.
#pragma once

#include "flow/layout_table.h"
#include "flow/password_dialog_face.h"
#include "win32/accessible_controls.h"
#include "win32/font_set.h"
#include "win32/picture_loader.h"
#include "win32/row_painter.h"
#include "win32/windows_api.h"

#include <string>
#include <vector>

class TPasswordDlg;

// One showing of the password dialog: the dialog art with the label drawn on it, the password box, OK and Cancel.
// The system's dialog manager gives it the keyboard rules: Tab order, Enter for the default button, Escape, the
// close box and Alt+F4 for Cancel.
class TWin32PasswordDialog final : public TPasswordDialogFace {
public:
    // `owner` (null at start-up) is disabled while the dialog is shown.
    TWin32PasswordDialog(HWND owner, const TPictureLoader& pictures);

    int ShowModal(TPasswordDlg& dialog) override;
    void ShowErrorBox(const std::u16string& text) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Build();
    void PaintFace(HDC dc);
    // The dialog's picture, decoded when the dialog is first painted: after it is on the screen, not before.
    const TPicture& Art(const TControlLayout& image);
    void PressOk();
    // Lets screen readers ask the dialog about its controls (password_dialog_accessible.cpp).
    void ServeAccessibility();
    std::vector<TAccessibleControl> AccessibleControls() const;
    // The child window of a control of the layout; null for the controls the dialog paints.
    HWND ControlWindow(const TControlLayout& row) const;

    HWND owner_;
    const TPictureLoader& pictures_;
    TPicture art_;
    bool artLoaded_ = false;
    TFontSet fonts_;
    TRowPainter painter_{fonts_};
    HWND dialog_ = nullptr;
    TPasswordDlg* flow_ = nullptr;
};
