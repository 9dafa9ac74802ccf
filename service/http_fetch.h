// One HTTP GET of the signal service with libcurl: the request it expects, the body whatever the status.
#pragma once

#include <string>

// Issues one GET of `url` and returns the body collected until the transfer ended. A failure or a stall of
// 5 seconds in the middle of the body ends the transfer and keeps the part collected so far; a failure before
// any byte gives the empty body. Throws only when collecting the body itself raised (memory exhausted).
std::string FetchBody(const std::string& url, bool KeepAlive);
