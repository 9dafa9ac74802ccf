// Pushes what the program has asked of the window system out to it at once.
#include "qt/window_system.h"

#include <QGuiApplication>

// Xlib comes last: its macros clash with Qt's names.
#ifdef VARNOLITE_HAVE_XLIB
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#endif

void FlushWindowSystem() {
#ifdef VARNOLITE_HAVE_XLIB
    // On X11 the title goes out twice: one property through XCB, which Qt flushes, and WM_NAME through Xlib, which
    // stays in Xlib's buffer until something else flushes it; window managers such as twm show only WM_NAME.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) {
        return;
    }
    if (Display* display = x11->display()) {
        XFlush(display);
    }
    if (xcb_connection_t* connection = x11->connection()) {
        xcb_flush(connection);
    }
#endif
}
