// One service query for a password as the user typed it.
#pragma once

#include <functional>
#include <string>

// One service query: the password as 8-bit code-page text and the keep-alive wish in, the service reply out. Handed
// in rather than called directly, so that tests can script the service.
using TServiceQuery = std::function<std::string(std::string Password, bool KeepAlive)>;

// Converts `password` to the system code page and queries the service with it, keep-alive on; returns the reply.
std::string QueryWithPassword(const TServiceQuery& query, const std::u16string& password);
