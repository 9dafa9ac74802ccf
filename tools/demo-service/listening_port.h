// The demo service's hold on its port, which the sockets of Linux and Windows give in different ways.
#pragma once

#include <httplib.h>
#include <string>

// Lets the listening socket take its port alone, so that a second demo service on a taken port fails to bind and
// says so instead of sharing the port silently.
void TakePortAlone(socket_t socket);

// Why the last bind failed, from the socket layer's error: most often that the port is already in use.
std::string BindFailureReason();
