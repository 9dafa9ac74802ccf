// A message box that places itself in the middle of the screen.
#include "shell/centred_message_box.h"

#include "shell/window_frame.h"

void TCentredMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    CentreOnScreen(*this);
}
