// A listening socket on 127.0.0.1 that never accepts and whose queue is full, so that a new connection neither
// stands nor is refused: the system drops its opening packets until the client gives up.
#pragma once

#include "service/stored_address.h"

#include <string>

class TFullBacklogListener {
public:
    TFullBacklogListener();
    ~TFullBacklogListener();
    TFullBacklogListener(const TFullBacklogListener&) = delete;
    TFullBacklogListener& operator=(const TFullBacklogListener&) = delete;

    // This listener's address in stored form, with the given path and query.
    TEncodedAddress Address(const std::u16string& path, const std::u16string& query) const;

private:
    void CloseAll();

    int listener_ = -1;
    int filler_ = -1;
    int port_ = -1;
};
