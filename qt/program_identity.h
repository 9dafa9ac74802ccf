// The names and the icon the program is known by on the desktop, given to Qt at start.
#pragma once

// Sets the application name, version and desktop file name from the build's identity, and the program icon for
// every window that does not bring its own: the password dialog and the error box too. The application name is
// also the class in the windows' WM_CLASS, which the desktop entry matches by StartupWMClass. No display name is
// set: Qt would append it to every window title. Needs a QGuiApplication.
void ApplyProgramIdentity();
