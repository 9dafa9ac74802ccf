// The frames and the placement of the program's windows.
#include "qt/window_frame.h"

#include "flow/window_placement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace {

// A Qt top-level window for the placement rule.
class TQtPlacedWindow : public TPlacedWindow {
public:
    explicit TQtPlacedWindow(QWidget& window) : window_(window) {}

    TRect WorkArea() const override {
        const QScreen* screen = window_.screen();
        if (!screen) {
            screen = QGuiApplication::primaryScreen();
        }
        const QRect area = screen ? screen->availableGeometry() : QRect();
        return {area.x(), area.y(), area.width(), area.height()};
    }

    // Before the window manager has framed the window the frame is not known yet, and only the client area counts;
    // the top-left corner still lands where the rule puts it, since move() places the frame's corner.
    TSize FrameSize() const override {
        const QSize frame = window_.frameGeometry().size();
        return {frame.width(), frame.height()};
    }

    void MoveFrameTo(int left, int top) override { window_.move(left, top); }

private:
    QWidget& window_;
};

} // namespace

void UseDialogFrame(QDialog& dialog) {
    // On X11 a dialog without a parent is marked transient for the program's leader window, and window managers
    // such as twm draw no title bar (so no close button) on transient windows. A top-level window that declares
    // itself a dialog keeps its title bar everywhere.
    const Qt::WindowFlags type = Qt::Window;
    dialog.setAttribute(Qt::WA_X11NetWmWindowTypeDialog);
    dialog.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void CentreOnScreen(QWidget& window) {
    TQtPlacedWindow placed(window);
    PlaceInWorkArea(placed);
}
