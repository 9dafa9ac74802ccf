// The Qt face of the password dialog's flow.
#include "qt/password_dialog_face.h"

#include "flow/password_unit.h"
#include "qt/error_box.h"
#include "qt/password_dialog.h"

// Each showing blocks in exec on a window that lives only for this call, and its result code goes
// back to the flow.
int TQtPasswordDialogFace::ShowModal(TPasswordDlg& dialog) {
    TQtPasswordDialog window(dialog);
    return window.exec();
}

void TQtPasswordDialogFace::ShowErrorBox(const std::u16string& text) {
    errorBox_.Show(QString::fromStdU16String(text));
}

TPasswordPrompt PasswordDialogPrompt(TServiceQuery query, TErrorBox& errorBox) {
    // The closure owns its query but only refers to the error box, which must outlive the prompt.
    return [query = std::move(query), &errorBox] {
        TQtPasswordDialogFace face(errorBox);
        return TPasswordDlg::ExecuteModal(face, query);
    };
}
