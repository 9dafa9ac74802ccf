// What a user sees and does on the X display: windows by title, their places, the screen's pixels, mouse and keys.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// Reads and drives one X display through the standard X tools (xdotool, xprop, xwininfo, import).
// Window ids are the decimal ids xdotool prints.
class TXDesktop {
public:
    explicit TXDesktop(QProcessEnvironment environment);

    // The ids of mapped windows whose title matches the extended regular expression `titlePattern`
    // (case-insensitive, as xdotool matches).
    QStringList VisibleWindows(const QString& titlePattern) const;

    // Waits until exactly one mapped window matches `titlePattern` and returns its id.
    std::optional<QString> WaitForWindow(const QString& titlePattern, std::chrono::milliseconds timeout) const;

    // Waits until no mapped window matches `titlePattern`.
    bool WaitForNoWindow(const QString& titlePattern, std::chrono::milliseconds timeout) const;

    // The title as the window's _NET_WM_NAME property holds it (what EWMH window managers show).
    QString NetWmName(const QString& window) const;

    // The title as the window's WM_NAME property holds it (what older window managers, twm included, show).
    QString WmName(const QString& window) const;

    // The window's WM_CLASS: its instance name and its class, in that order; empty when it has none.
    QStringList WmClass(const QString& window) const;

    // The sizes of the icons in the window's _NET_WM_ICON, in the order they come; empty when it has none.
    QList<QSize> IconSizes(const QString& window) const;

    // The client area of a window in screen coordinates; empty when the window is gone.
    QRect ClientArea(const QString& window) const;

    // The window manager's frame around a window (title bar and borders) in screen coordinates; empty when the
    // window is gone.
    QRect FrameArea(const QString& window) const;

    // Moves the pointer into the window (twm gives it the focus then) and gives it the input focus.
    bool Focus(const QString& window) const;

    // The id of the window that has the input focus.
    QString FocusedWindow() const;

    // Clicks the left button at a point of the window's client area.
    bool ClickAt(const QString& window, QPoint clientPoint) const;

    // Types text with the keyboard into whatever has the focus.
    bool Type(const QString& text) const;

    // Presses one key (an X keysym name such as "Return" or "Escape").
    bool PressKey(const QString& keysym) const;

    // Takes a picture of the whole screen, keeps it at `path` (PNG) and returns it; a null image on failure.
    QImage GrabScreen(const QString& path) const;

private:
    QString Property(const QString& window, const QString& name) const;
    bool Xdotool(const QStringList& arguments) const;

    QProcessEnvironment environment_;
};
