// A listening socket that never accepts, its queue filled by one connection of its own.
#include "tests/service/full_backlog_listener.h"

// With a backlog of 0 the queue holds one connection that has stood; the system drops the opening packet of every
// later one while the queue stays full, and the listener never takes that one out.
TFullBacklogListener::TFullBacklogListener()
    : listener_(TLoopbackSocket::Listening(0)), filler_(TLoopbackSocket::ConnectedTo(listener_.Port())),
      port_(listener_.Port()) {}
