// The log of the service client: why a service query failed, as warnings of the "varnolite.service" category.
#pragma once

#include <QLoggingCategory>

// The category of the service client's messages; warnings show by default, on stderr.
Q_DECLARE_LOGGING_CATEGORY(ServiceLogCategory)

// Sends every fetch report of the service client to the log as one warning. Call once at program start, before the
// first query; the reports never hold the password or the address's query string.
void InstallServiceLog();
