// Watches an X display for a top-level window with a given title to be mapped.
#include "bench/startup/mapped_window_watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <poll.h>
#include <stdexcept>

namespace {

// Subscribes to the root window's child events on construction; each new child is then subscribed
// to for its own map and title changes, so naming before mapping and mapping before naming both
// end in a match. The wait loop puts queued events through one predicate, then sleeps on the
// connection's socket. Construct the watch before starting the program: a window created and
// mapped earlier has no such event left to deliver.
constexpr auto kCheckInterval = std::chrono::milliseconds(50);

// Windows of other programs may vanish between an event and the question asked about it; such errors mean only
// that the window is not the one waited for.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

void TMappedWindowWatch::TDisplayCloser::operator()(_XDisplay* display) const {
    XCloseDisplay(display);
}

TMappedWindowWatch::TMappedWindowWatch(std::string title) : title_(std::move(title)), display_(XOpenDisplay(nullptr)) {
    if (!display_) {
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    }
    // The handler applies to the whole process. Xlib's default one would end the program on the
    // first BadWindow from a vanished window.
    XSetErrorHandler(&IgnoreError);
    Display* display = display_.get();
    root_ = DefaultRootWindow(display);
    netWmName_ = XInternAtom(display, "_NET_WM_NAME", False);
    utf8String_ = XInternAtom(display, "UTF8_STRING", False);
    XSelectInput(display, root_, SubstructureNotifyMask);
    // Xlib buffers requests; the round trip ensures the server knows the subscription before the
    // caller starts a program that creates windows.
    XSync(display, False);
}

bool TMappedWindowWatch::WaitUntilMapped(std::chrono::steady_clock::time_point deadline,
                                         const std::function<bool()>& keepWaiting) {
    Display* display = display_.get();
    while (true) {
        // Empty the queue before sleeping: events Xlib has already read no longer make the socket
        // readable, so poll would not wake for them. XPending also flushes buffered requests.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (Announces(event)) {
                return true;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !keepWaiting()) {
            return false;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // With 20 ms left it sleeps at most 20 ms, otherwise at most 50, so that keepWaiting is
        // asked again even when no event comes.
        poll(&connection, 1, static_cast<int>(std::min(left, kCheckInterval).count()));
    }
}

bool TMappedWindowWatch::Announces(const XEvent& event) {
    switch (event.type) {
    case CreateNotify:
        if (event.xcreatewindow.parent != root_) {
            return false;
        }
        // The program may have mapped the window before this request arrives: ask at once as well.
        XSelectInput(display_.get(), event.xcreatewindow.window, StructureNotifyMask | PropertyChangeMask);
        return TitledAndMapped(event.xcreatewindow.window);
    case MapNotify:
        // The event itself proves the mapping, so only the title is compared; a title set later
        // arrives as PropertyNotify.
        return TitleOf(event.xmap.window) == title_;
    case PropertyNotify:
        return (event.xproperty.atom == netWmName_ || event.xproperty.atom == XA_WM_NAME) &&
               TitledAndMapped(event.xproperty.window);
    default:
        return false;
    }
}

bool TMappedWindowWatch::TitledAndMapped(unsigned long window) {
    XWindowAttributes attributes;
    // A result of 0 means the window is gone and the attributes are unset, so this test must come
    // first.
    return XGetWindowAttributes(display_.get(), window, &attributes) != 0 && attributes.map_state != IsUnmapped &&
           TitleOf(window) == title_;
}

std::string TMappedWindowWatch::TitleOf(unsigned long window) {
    Display* display = display_.get();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so at most 4096 bytes are read. A missing property still
    // returns Success but with format 0, which leads to the older WM_NAME.
    if (XGetWindowProperty(display, window, netWmName_, 0, 1024, False, utf8String_, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 8) {
        title.assign(reinterpret_cast<const char*>(data), count);
    } else if (char* name = nullptr; XFetchName(display, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return title;
}
