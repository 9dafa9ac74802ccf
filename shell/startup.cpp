// The program's main block: the start-up loop.
#include "shell/startup.h"

#include "shell/application_loop.h"
#include "shell/mainunit.h"
#include "shell/message_error_box.h"
#include "shell/password_unit.h"
#include "shell/resource_alert_player.h"
#include "shell/service_log.h"

#include <QGuiApplication>
#include <QThread>
#include <memory>

int mr = 0;
QString MT4PASS;
TMainForm* MainForm = nullptr;

namespace {

// Creates the signal window, runs its first refresh and then the main loop, unless that refresh ended the program.
void RunSignalWindow(const TShellServices& services) {
    TApplicationLoop& application = *services.Application;
    MainForm = static_cast<TMainForm*>(application.AdoptMainWindow(std::make_unique<TMainForm>(services)));
    MainForm->FormCreate();
    application.Run();
}

} // namespace

void RunStartupLoop(const TShellServices& services) {
    mr = 0;
    while (mr != mrOk && mr != mrCancel) {
        mr = services.AskPassword().Result;
        if (mr == mrOk) {
            RunSignalWindow(services);
        }
    }
}

int RunVarnolite() {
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
