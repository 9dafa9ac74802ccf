// The password dialog in Qt widgets: the window of one showing of the password dialog's flow.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TPasswordDlg;
class TPictureView;

// The modal password dialog, built from its layout. A press of OK hands the typed text to the flow and closes the
// dialog with the result the flow sets; Cancel, Escape, the close box and Alt+F4 close it with 2.
class TQtPasswordDialog : public QDialog {
    Q_OBJECT

public:
    // A dialog for one showing of `flow`, which must outlive it.
    explicit TQtPasswordDialog(TPasswordDlg& flow, QWidget* parent = nullptr);

    TPictureView* Image1;
    QLabel* Label1;
    QLineEdit* Password;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    // Escape, the close box and Alt+F4 all end the dialog with 2.
    void reject() override;

private:
    void OkPressed();

    TPasswordDlg& flow_;
};
