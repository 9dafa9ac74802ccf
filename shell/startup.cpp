// The program's main block on Qt.
#include "shell/startup.h"

#include "flow/mainunit.h"
#include "flow/startup_loop.h"
#include "shell/application_loop.h"
#include "shell/message_error_box.h"
#include "shell/program_identity.h"
#include "shell/qt_password_dialog_face.h"
#include "shell/qt_startup_face.h"
#include "shell/resource_alert_player.h"
#include "shell/service_log.h"

#include <QGuiApplication>
#include <QThread>

void RunStartupLoop(const TShellServices& services) {
    TQtStartupFace face(services);
    RunStartupLoop(face);
}

int RunVarnolite() {
    // Before the first window, which takes its icon and window class from it.
    ApplyProgramIdentity();
    // Before the first query, so that every failed one says why.
    InstallServiceLog();

    // The program ends when its main window closes or a service error ends it, never because no window is
    // visible: between the dialogs of the start-up loop there is none.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    TMessageErrorBox errorBox;
    TResourceAlertPlayer alert(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));
    TApplicationLoop application;

    TShellServices services;
    services.Query = &TMainForm::tl_x;
    services.ErrorBox = &errorBox;
    services.AskPassword = PasswordDialogPrompt(services.Query, errorBox);
    services.Alert = &alert;
    services.Pause = [](std::chrono::milliseconds pause) {
        QThread::msleep(static_cast<unsigned long>(pause.count()));
    };
    services.Application = &application;

    RunStartupLoop(services);
    return 0;
}
