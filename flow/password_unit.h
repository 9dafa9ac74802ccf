// The password dialog's flow: what a press of OK does, and one showing of the dialog.
#pragma once

#include "flow/dialog_result.h"
#include "flow/password_query.h"

#include <string>

class TPasswordDialogFace;

// One showing of the password dialog, whatever toolkit draws it. A new one is made for every showing.
class TPasswordDlg {
public:
    // `face` shows the dialog and the error box; `query` asks the service.
    TPasswordDlg(TPasswordDialogFace& face, TServiceQuery query);
    TPasswordDlg(const TPasswordDlg&) = delete;
    TPasswordDlg& operator=(const TPasswordDlg&) = delete;

    // Shows a new dialog modally and returns how it ended: result 1 accepted, 2 stop, 3 ask again, and whether a
    // result of 2 came from a service error rather than from the user.
    static TPasswordOutcome ExecuteModal(TPasswordDialogFace& face, const TServiceQuery& query);

    // The OK button's handler: stores `typed` as the password, queries the service and sets the dialog's result.
    void OKBtnClick(const std::u16string& typed);

    // The result the dialog ends with; 0 until OK has been pressed.
    int ModalResult() const { return modalResult_; }

    // Whether the service reported an error at the last press of OK.
    bool MetServiceError() const { return metServiceError_; }

private:
    TPasswordDialogFace& face_;
    TServiceQuery query_;
    int modalResult_ = 0;
    bool metServiceError_ = false;
};
