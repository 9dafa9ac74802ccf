// The names and the icon the program is known by on the desktop.
#include "qt/program_identity.h"

#include "qt/icon_images.h"
#include "varnolite_identity.h"

#include <QGuiApplication>
#include <QIcon>

void ApplyProgramIdentity() {
    QGuiApplication::setApplicationName(QStringLiteral(VARNOLITE_APP_NAME));
    QGuiApplication::setApplicationVersion(QStringLiteral(VARNOLITE_VERSION));
    // The desktop entry is VARNOLITE_APP_ID.desktop; Qt takes its name without the suffix.
    QGuiApplication::setDesktopFileName(QStringLiteral(VARNOLITE_APP_ID));
    QGuiApplication::setWindowIcon(ProgramIcon());
}
