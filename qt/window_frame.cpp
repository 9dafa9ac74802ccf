// The frames and the placement of the program's windows.
#include "qt/window_frame.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

void UseDialogFrame(QDialog& dialog) {
    // On X11 a dialog without a parent is marked transient for the program's leader window, and window managers
    // such as twm draw no title bar (so no close button) on transient windows. A top-level window that declares
    // itself a dialog keeps its title bar everywhere.
    const Qt::WindowFlags type = Qt::Window;
    dialog.setAttribute(Qt::WA_X11NetWmWindowTypeDialog);
    dialog.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    window.setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), screen->availableGeometry()));
}
