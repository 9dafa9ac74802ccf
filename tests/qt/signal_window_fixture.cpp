// A Qt signal window with scripted outside effects.
#include "tests/qt/signal_window_fixture.h"

#include "flow/globals.h"

SignalWindowTest::SignalWindowTest() {
    MT4PASS = u"demo";
    services_.Query = query_.Query();
    services_.ErrorBox = &box_;
    services_.AskPassword = prompt_.Prompt();
    services_.Alert = &alert_;
    // Returns at once instead of waiting: the length is noted for the test, and duringPause_ lets
    // it look at the window as it stands in the middle of a pause.
    services_.Pause = [this](std::chrono::milliseconds pause) {
        pauses_.push_back(pause);
        if (duringPause_) {
            duringPause_();
        }
    };
    services_.Application = &application_;
}

SignalWindowTest::~SignalWindowTest() {
    // The window goes before the password it worked with is cleared.
    owned_.reset();
    MT4PASS.clear();
}

TQtSignalWindow& SignalWindowTest::Build() {
    owned_ = std::make_unique<TQtSignalWindow>(services_);
    form_ = owned_.get();
    return *form_;
}

TQtSignalWindow& SignalWindowTest::Create(const std::string& firstReply) {
    // Queued first, because FormCreate makes its refresh at once.
    query_.Then({firstReply});
    Build().Form().FormCreate();
    return *form_;
}

void SignalWindowTest::Refresh(const std::string& reply) {
    query_.Then({reply});
    form_->Form().Timer1Timer();
}
