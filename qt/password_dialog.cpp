// The password dialog in Qt widgets.
#include "qt/password_dialog.h"

#include "flow/globals.h"
#include "flow/layout_table.h"
#include "flow/password_unit.h"
#include "qt/control_builder.h"
#include "qt/control_names.h"
#include "qt/picture_view.h"
#include "qt/ui_fonts.h"
#include "qt/window_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TQtPasswordDialog::TQtPasswordDialog(TPasswordDlg& flow, QWidget* parent) : QDialog(parent), flow_(flow) {
    setObjectName(QStringLiteral("PasswordDlg"));
    UseDialogFrame(*this);
    setWindowTitle(QString::fromStdU16String(kPasswordDialogCaption));
    setFont(UiFont(TFontRole::DialogDefault, 0, false));
    setFixedSize(QtSize(kPasswordDialogSize));
    BuildControls(*this, PasswordDialogLayout());
    // Has to follow BuildControls: names are matched to existing controls, and one that is not
    // found is skipped silently.
    NameControls(*this, PasswordDialogAccessibleNames());
    CentreOnScreen(*this);
    // Looked up by layout name once the controls exist. They are descendants of the dialog, which
    // deletes them with itself.
    Image1 = Control<TPictureView>(*this, "Image1");
    Label1 = Control<QLabel>(*this, "Label1");
    Password = Control<QLineEdit>(*this, "Password");
    OKBtn = Control<QPushButton>(*this, "OKBtn");
    CancelBtn = Control<QPushButton>(*this, "CancelBtn");
    // The label names the password box for assistive technology; its text has no mnemonic, so nothing else changes.
    Label1->setBuddy(Password);
    // Enter in the password box then presses OK.
    OKBtn->setDefault(true);
    Password->setFocus();
    connect(OKBtn, &QPushButton::clicked, this, &TQtPasswordDialog::OkPressed);
    connect(CancelBtn, &QPushButton::clicked, this, &TQtPasswordDialog::reject);
}

void TQtPasswordDialog::reject() {
    // QDialog sends Escape and the close box here; its own reject would end with 0 instead of
    // mrCancel.
    done(mrCancel);
}

void TQtPasswordDialog::OkPressed() {
    // The flow has to take the text first, since that call sets the result read next. The dialog
    // then closes whatever the result is.
    flow_.OKBtnClick(Password->text().toStdU16String());
    done(flow_.ModalResult());
}
