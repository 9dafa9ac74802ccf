// A listening socket on 127.0.0.1 that never accepts and whose queue is full, so that a new connection neither
// stands nor is refused: the system drops its opening packets until the client gives up.
#pragma once

#include "tests/service/loopback_socket.h"

class TFullBacklogListener {
public:
    TFullBacklogListener();

    int Port() const { return port_; }

private:
    TLoopbackSocket listener_;
    TLoopbackSocket filler_;
    int port_ = -1;
};
