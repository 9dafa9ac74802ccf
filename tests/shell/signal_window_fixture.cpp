// A Qt signal window with scripted outside effects.
#include "tests/shell/signal_window_fixture.h"

#include "flow/globals.h"

// Gives each test a window whose outside effects are doubles, with a known password stored. A
// reply is queued before the handler that asks for it, because the query is answered inside that
// call. The destructor drops the window first, while the doubles it was given still exist.
SignalWindowTest::SignalWindowTest() {
    MT4PASS = u"demo";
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

TQtSignalWindow& SignalWindowTest::Build() {
    owned_ = std::make_unique<TQtSignalWindow>(services);
    // Only a view of what owned_ holds; another Build destroys the earlier window.
    form = owned_.get();
    return *form;
}

TQtSignalWindow& SignalWindowTest::Create(const std::string& firstReply) {
    query.Then({firstReply});
    Build().Form().FormCreate();
    return *form;
}

void SignalWindowTest::Refresh(const std::string& reply) {
    query.Then({reply});
    form->Form().Timer1Timer();
}
