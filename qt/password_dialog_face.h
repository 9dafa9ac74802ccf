// The Qt face of the password dialog's flow: a new dialog window for every showing, the error box over it.
#pragma once

#include "flow/password_dialog_face.h"
#include "qt/services.h"

class TErrorBox;

// Shows each showing of the flow in a fresh TQtPasswordDialog and its messages in `errorBox`.
class TQtPasswordDialogFace : public TPasswordDialogFace {
public:
    // `errorBox` must outlive the face.
    explicit TQtPasswordDialogFace(TErrorBox& errorBox) : errorBox_(errorBox) {}

    int ShowModal(TPasswordDlg& dialog) override;
    void ShowErrorBox(const std::u16string& text) override;

private:
    TErrorBox& errorBox_;
};

// The prompt that shows a new password dialog at every call, querying with `query` and telling errors on `errorBox`.
TPasswordPrompt PasswordDialogPrompt(TServiceQuery query, TErrorBox& errorBox);
