// A signal window with scripted outside effects.
#include "signal_window_fixture.h"

#include "shell/startup.h"

SignalWindowTest::SignalWindowTest() {
    MT4PASS = QStringLiteral("demo");
    services.Query = query.Query();
    services.ErrorBox = &box;
    services.AskPassword = prompt.Prompt();
    services.Alert = &alert;
    services.Pause = [this](std::chrono::milliseconds pause) {
        pauses.push_back(pause);
        if (DuringPause) {
            DuringPause();
        }
    };
    services.Application = &application;
}

SignalWindowTest::~SignalWindowTest() {
    owned_.reset();
    MT4PASS.clear();
}

TMainForm& SignalWindowTest::Build() {
    owned_ = std::make_unique<TMainForm>(services);
    form = owned_.get();
    return *form;
}

TMainForm& SignalWindowTest::Create(const std::string& firstReply) {
    query.Then({firstReply});
    Build().FormCreate();
    return *form;
}

void SignalWindowTest::Refresh(const std::string& reply) {
    query.Then({reply});
    form->Timer1Timer();
}
