// The password dialog's flow.
#include "flow/password_unit.h"

#include "flow/globals.h"
#include "flow/messages.h"
#include "flow/password_dialog_face.h"
#include "service/reply.h"

TPasswordDlg::TPasswordDlg(TPasswordDialogFace& face, TServiceQuery query) : face_(face), query_(std::move(query)) {}

TPasswordOutcome TPasswordDlg::ExecuteModal(TPasswordDialogFace& face, const TServiceQuery& query) {
    TPasswordDlg dialog(face, query);
    int result = face.ShowModal(dialog);
    // A modal loop that could not run at all (the program is ending) gives none of the dialog's results; it counts
    // as a stop rather than as a reason to ask again.
    if (result != mrOk && result != mrAbort) {
        result = mrCancel;
    }
    return {result, dialog.MetServiceError()};
}

void TPasswordDlg::OKBtnClick(const std::u16string& typed) {
    // OK's own result (1) stands only when the service accepts the password.
    modalResult_ = mrAbort;
    MT4PASS = typed;
    if (MT4PASS.empty()) {
        return;
    }
    const std::string web_res = QueryWithPassword(query_, MT4PASS);
    const TClassifiedReply reply = ClassifyReply(web_res);
    switch (reply.Kind) {
    case TReplyKind::rkAccepted:
        modalResult_ = mrOk;
        break;
    case TReplyKind::rkInvalidPassword:
        face_.ShowErrorBox(InvalidPasswordMessage());
        break;
    case TReplyKind::rkServiceError:
        modalResult_ = mrCancel;
        metServiceError_ = true;
        face_.ShowErrorBox(ServiceErrorMessage(reply.ErrorText));
        break;
    case TReplyKind::rkNoAnswer:
        break;
    }
}
