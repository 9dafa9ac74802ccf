// The signal window's flow on a scripted face.
#include "tests/flow/signal_flow_fixture.h"

#include "flow/globals.h"

SignalFlowTest::SignalFlowTest() {
    // A global that outlives the fixture: set before a test body can run FormCreate, and cleared
    // by the destructor so that no password carries over into the next test.
    MT4PASS = u"demo";
}

SignalFlowTest::~SignalFlowTest() {
    MT4PASS.clear();
}

void SignalFlowTest::Create(const std::string& firstReply) {
    query_.Then({firstReply});
    form_.FormCreate();
}

void SignalFlowTest::CreateShown(const std::string& firstReply) {
    Create(firstReply);
    face_.ShowControl(TSignalControl::Window, true);
}

void SignalFlowTest::Refresh(const std::string& reply) {
    query_.Then({reply});
    form_.Timer1Timer();
}
