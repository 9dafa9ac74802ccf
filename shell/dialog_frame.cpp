// The frame of the program's modal windows.
#include "shell/dialog_frame.h"

#include <QDialog>

void UseDialogFrame(QDialog& dialog) {
#ifdef Q_OS_WIN
    const Qt::WindowFlags type = Qt::Dialog;
#else
    // On X11 a dialog without a parent is marked transient for the program's leader window, and window managers
    // such as twm draw no title bar (so no close button) on transient windows. A top-level window that declares
    // itself a dialog keeps its title bar everywhere.
    const Qt::WindowFlags type = Qt::Window;
    dialog.setAttribute(Qt::WA_X11NetWmWindowTypeDialog);
#endif
    dialog.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}
