// One HTTP GET of the signal service with libcurl: the request it expects, the body whatever the status.
#pragma once

#include <string>

// Issues one GET of `url` and returns the body collected until the transfer ended. A failure, a stall (see
// service/fetch_limits.h) or the end of the fetch's time in the middle of the body ends the transfer and keeps the
// part collected so far; a failure before any byte gives the empty body, and so does a body beyond the size cap or
// one that could not be stored. Every end other than a complete 2xx answer goes to ReportFetch. Throws only when the
// request itself could not be put together (memory exhausted).
std::string FetchBody(const std::string& url, bool KeepAlive);
