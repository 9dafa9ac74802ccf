// The password dialog: asks for the subscriber's password and checks it with the service.
#pragma once

#include "shell/shell_services.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The modal password dialog. A new one is made for every showing, so its field always starts empty.
class TPasswordDlg : public QDialog {
    Q_OBJECT

public:
    TPasswordDlg(TServiceQuery query, TErrorBox& errorBox, QWidget* parent = nullptr);

    // Shows a new dialog modally and returns its result: 1 accepted, 2 stop, 3 ask again. When given,
    // `metServiceError` tells whether a result of 2 came from a service error rather than from the user.
    static int ExecuteModal(const TServiceQuery& query, TErrorBox& errorBox, bool* metServiceError = nullptr);

    // The OK button's handler: stores the password, queries the service and ends the dialog with the outcome.
    void OKBtnClick();

    // Whether the dialog ended because the service reported an error.
    bool MetServiceError() const { return metServiceError_; }

    QLabel* Image1;
    QLabel* Label1;
    QLineEdit* Password;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    // Escape, the close box and Alt+F4 all end the dialog with 2.
    void reject() override;

private:
    TServiceQuery query_;
    TErrorBox& errorBox_;
    bool metServiceError_ = false;
};

// The prompt that shows a new password dialog at every call, querying with `query` and telling errors on `errorBox`.
TPasswordPrompt PasswordDialogPrompt(TServiceQuery query, TErrorBox& errorBox);
