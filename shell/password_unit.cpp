// The password dialog.
#include "shell/password_unit.h"

#include "service/reply.h"
#include "shell/control_builder.h"
#include "shell/error_box.h"
#include "shell/layout_tables.h"
#include "shell/password_query.h"
#include "shell/startup.h"
#include "shell/ui_fonts.h"
#include "shell/window_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The dialog holds its own query object but only a reference to the error box, which must outlive
// it.
TPasswordDlg::TPasswordDlg(TServiceQuery query, TErrorBox& errorBox, QWidget* parent)
    : QDialog(parent), query_(std::move(query)), errorBox_(errorBox) {
    setObjectName(QStringLiteral("PasswordDlg"));
    // Set before the dialog is shown, because changing the window flags of a visible widget hides
    // it.
    UseDialogFrame(*this);
    setWindowTitle(QStringLiteral("Please Enter Password - Varnolite"));
    setFont(UiFont(TFontRole::DialogDefault, 0, false));
    setFixedSize(kPasswordDialogSize);
    BuildControls(*this, PasswordDialogLayout());
    CentreOnScreen(*this);
    Image1 = Control<QLabel>(*this, "Image1");
    Label1 = Control<QLabel>(*this, "Label1");
    Password = Control<QLineEdit>(*this, "Password");
    OKBtn = Control<QPushButton>(*this, "OKBtn");
    CancelBtn = Control<QPushButton>(*this, "CancelBtn");
    // As the default button, OK also answers Enter in the password field.
    OKBtn->setDefault(true);
    Password->setFocus();
    connect(OKBtn, &QPushButton::clicked, this, &TPasswordDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPasswordDlg::reject);
}

int TPasswordDlg::ExecuteModal(const TServiceQuery& query, TErrorBox& errorBox, bool* metServiceError) {
    TPasswordDlg dialog(query, errorBox);
    int result = dialog.exec();
    // A modal loop that could not run at all (the application is ending) gives none of the dialog's results; it
    // counts as a stop rather than as a reason to ask again.
    if (result != mrOk && result != mrAbort) {
        result = mrCancel;
    }
    // The flag lives in the dialog, so it is copied out before the dialog goes out of scope.
    if (metServiceError) {
        *metServiceError = dialog.MetServiceError();
    }
    return result;
}

void TPasswordDlg::OKBtnClick() {
    // The result stays mrAbort for an empty password, a rejected one and a missing answer. The
    // dialog closes in each case, and asking again is left to the caller's loop.
    int modalResult = mrAbort;
    // Stored before the check, so the refresh that follows mrOk finds the accepted password here.
    MT4PASS = Password->text();
    if (!MT4PASS.isEmpty()) {
        const std::string web_res = QueryWithPassword(query_, MT4PASS);
        const TClassifiedReply reply = ClassifyReply(web_res);
        switch (reply.Kind) {
        case TReplyKind::rkAccepted:
            modalResult = mrOk;
            break;
        case TReplyKind::rkInvalidPassword:
            errorBox_.Show(InvalidPasswordMessage());
            break;
        case TReplyKind::rkServiceError:
            modalResult = mrCancel;
            // mrCancel alone would look like the user's own cancel; this flag lets the caller end
            // the program instead of staying idle.
            metServiceError_ = true;
            errorBox_.Show(ServiceErrorMessage(reply.ErrorText));
            break;
        case TReplyKind::rkNoAnswer:
            break;
        }
    }
    done(modalResult);
}

void TPasswordDlg::reject() {
    // QDialog's own reject would end with 0, which is none of the results callers test for.
    done(mrCancel);
}

// The returned prompt owns its query but refers to the error box, which must live as long as the
// prompt.
TPasswordPrompt PasswordDialogPrompt(TServiceQuery query, TErrorBox& errorBox) {
    return [query = std::move(query), &errorBox] {
        TPasswordOutcome outcome;
        outcome.Result = TPasswordDlg::ExecuteModal(query, errorBox, &outcome.MetServiceError);
        return outcome;
    };
}
