// The error box on screen.
#include "qt/message_error_box.h"

#include "flow/messages.h"
#include "qt/centred_message_box.h"
#include "qt/window_frame.h"

#include <QIcon>
#include <QPushButton>

void TMessageErrorBox::Show(const QString& message) {
    TCentredMessageBox box(QMessageBox::Critical, QString::fromStdU16String(kErrorBoxTitle), message, QMessageBox::Ok);
    // The service's own text goes into this box: plain text, so that nothing in it is read as markup.
    box.setTextFormat(Qt::PlainText);
    // A plain "OK" button: some styles decorate standard buttons with theme icons.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    UseDialogFrame(box);
    box.exec();
}
