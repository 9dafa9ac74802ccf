// The program's main block on Qt.
#include "qt/startup.h"

#include "flow/mainunit.h"
#include "flow/startup_loop.h"
#include "qt/application_loop.h"
#include "qt/desktop_notifier.h"
#include "qt/message_error_box.h"
#include "qt/password_dialog_face.h"
#include "qt/program_identity.h"
#include "qt/resource_alert_player.h"
#include "qt/service_log.h"
#include "qt/startup_face.h"
#include "service/signal_history_file.h"

#include <QGuiApplication>
#include <QThread>

void RunStartupLoop(const TQtServices& services) {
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
    TDesktopNotifier notifier;

    TQtServices services;
    services.Query = &TMainForm::tl_x;
    services.ErrorBox = &errorBox;
    services.AskPassword = PasswordDialogPrompt(services.Query, errorBox);
    services.Alert = &alert;
    services.Pause = [](std::chrono::milliseconds pause) {
        QThread::msleep(static_cast<unsigned long>(pause.count()));
    };
    services.Application = &application;
    const std::unique_ptr<TSignalHistory> history = UserSignalHistory();
    services.History = history.get();
    services.Notifier = &notifier;

    RunStartupLoop(services);
    return 0;
}
