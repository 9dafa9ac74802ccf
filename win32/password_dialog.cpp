// The password dialog as a Windows dialog box.
#include "win32/password_dialog.h"

#include "flow/globals.h"
#include "flow/layout_table.h"
#include "flow/password_unit.h"
#include "win32/child_control.h"
#include "win32/error_box.h"
#include "win32/layout_types.h"
#include "win32/picture_names.h"
#include "win32/system_call_barrier.h"
#include "win32/wide_text.h"
#include "win32/window_frame.h"
#include "win32/windows_api.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kPasswordId = 100;

// An in-memory dialog template (the extended form, so that the shell dialog font resolves to "MS Shell Dlg 2")
// without controls; the window gets its pixel size and its controls when it opens.
std::vector<WORD> DialogTemplate() {
    std::vector<WORD> words;
    auto add = [&words](DWORD value) {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    };
    auto addText = [&words](const wchar_t* text) {
        for (; *text != L'\0'; ++text) {
            words.push_back(static_cast<WORD>(*text));
        }
        words.push_back(0);
    };
    words.push_back(1);      // version of the extended template
    words.push_back(0xFFFF); // its signature
    add(0);                  // help id
    add(0);                  // extended style
    add(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT | WS_CLIPCHILDREN);
    words.push_back(0); // no controls in the template
    for (int i = 0; i < 4; ++i) {
        words.push_back(0); // x, y, cx, cy: set in pixels when the dialog opens
    }
    words.push_back(0); // no menu
    words.push_back(0); // the system's dialog class
    addText(ToWide(kPasswordDialogCaption).c_str());
    words.push_back(8); // 8 pt
    words.push_back(FW_NORMAL);
    words.push_back(0); // not italic, default character set
    addText(L"MS Shell Dlg");
    return words;
}

HWND MakeControl(HWND dialog, const TControlLayout& row, const wchar_t* windowClass, DWORD style, DWORD extended,
                 int id) {
    const std::wstring text = WideFromAscii(row.Content);
    const auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    return CreateChildControl(dialog, id, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                              extended, ToRect(row.Geometry), dialogFont);
}

} // namespace

TWin32PasswordDialog::TWin32PasswordDialog(HWND owner, const TPictureLoader& pictures)
    : owner_(owner), pictures_(pictures) {}

int TWin32PasswordDialog::ShowModal(TPasswordDlg& dialog) {
    flow_ = &dialog;
    const std::vector<WORD> layout = DialogTemplate();
    const INT_PTR result = DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(layout.data()), owner_,
                                                   DialogProc, reinterpret_cast<LPARAM>(this));
    flow_ = nullptr;
    dialog_ = nullptr;
    return static_cast<int>(result);
}

void TWin32PasswordDialog::ShowErrorBox(const std::u16string& text) {
    ::ShowErrorBox(dialog_, text);
}

INT_PTR CALLBACK TWin32PasswordDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<TWin32PasswordDialog*>(lParam)->dialog_ = dialog;
    }
    auto* self = reinterpret_cast<TWin32PasswordDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return self != nullptr ? CallFromSystem([&] { return self->Handle(message, wParam, lParam); }) : FALSE;
}

INT_PTR TWin32PasswordDialog::Handle(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
    case WM_INITDIALOG:
        Build();
        // The focus was set here; the dialog manager must not move it to the first tab stop.
        return FALSE;
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        // The themed buttons ask for the picture beneath their rounded corners through these two.
        PaintFace(reinterpret_cast<HDC>(wParam));
        SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            PressOk();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            // Cancel, Escape, the close box, Alt+F4 and the system menu all come here.
            EndDialog(dialog_, mrCancel);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void TWin32PasswordDialog::Build() {
    const auto layout = PasswordDialogLayout();
    CentreOnScreen(dialog_, kPasswordDialogSize);

    // Creation order is the tab order: the password box, OK, Cancel.
    HWND password = MakeControl(dialog_, *FindControl(layout, "Password"), WC_EDITW, ES_PASSWORD | ES_AUTOHSCROLL,
                                WS_EX_CLIENTEDGE, kPasswordId);
    SendMessageW(password, EM_SETPASSWORDCHAR, static_cast<WPARAM>(kPasswordMask), 0);
    // The control holds a larger limit to the largest it allows.
    SendMessageW(password, EM_SETLIMITTEXT, static_cast<WPARAM>(kPasswordLengthLimit), 0);
    MakeControl(dialog_, *FindControl(layout, "OKBtn"), WC_BUTTONW, BS_DEFPUSHBUTTON, 0, IDOK);
    MakeControl(dialog_, *FindControl(layout, "CancelBtn"), WC_BUTTONW, BS_PUSHBUTTON, 0, IDCANCEL);
    SendMessageW(dialog_, DM_SETDEFID, IDOK, 0);
    ServeAccessibility();
    SetFocus(password);
}

HWND TWin32PasswordDialog::ControlWindow(const TControlLayout& row) const {
    switch (row.Kind) {
    case TControlKind::PasswordEdit:
        return GetDlgItem(dialog_, kPasswordId);
    case TControlKind::Button:
        return GetDlgItem(dialog_, std::strcmp(row.Name, "OKBtn") == 0 ? IDOK : IDCANCEL);
    default:
        return nullptr;
    }
}

const TPicture& TWin32PasswordDialog::Art(const TControlLayout& image) {
    if (!artLoaded_) {
        artLoaded_ = true;
        if (const wchar_t* name = PictureResourceName(image.Content)) {
            art_ = pictures_.Load(name);
        }
    }
    return art_;
}

void TWin32PasswordDialog::PaintFace(HDC dc) {
    RECT client{};
    GetClientRect(dialog_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const auto layout = PasswordDialogLayout();
    const TControlLayout& image = *FindControl(layout, "Image1");
    TRowPainter::PaintPicture(dc, Art(image), ToRect(image.Geometry));
    // With themes on, the label is drawn straight onto the picture, without a background of its own. It fits itself
    // to its text, so its text may reach past its stored size, as far as the dialog's corner.
    const TControlLayout& label = *FindControl(layout, "Label1");
    const RECT place{label.Geometry.Left, label.Geometry.Top, client.right, client.bottom};
    painter_.PaintText(dc, label, WideFromAscii(label.Content), place);
}

void TWin32PasswordDialog::PressOk() {
    std::wstring typed = WindowText(GetDlgItem(dialog_, kPasswordId));
    flow_->OKBtnClick(FromWide(typed));
    // The password leaves no copy behind in this function's memory.
    SecureZeroMemory(typed.data(), typed.size() * sizeof(wchar_t));
    EndDialog(dialog_, flow_->ModalResult());
}
