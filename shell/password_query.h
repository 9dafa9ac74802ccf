// One service query for a password as the user typed it.
#pragma once

#include "shell/shell_services.h"

#include <QString>
#include <string>

// Converts `password` to the system code page and queries the service with it, keep-alive on; returns the reply.
std::string QueryWithPassword(const TServiceQuery& query, const QString& password);
