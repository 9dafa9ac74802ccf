// The one HTTP GET of the signal service that each platform's fetch implements (service/curl/curl_fetch.cpp, or
// service/windows/win_inet_fetch.cpp on Windows; CMake builds one of them): the request it sends, the body it keeps,
// its bounds (service/fetch_limits.h) and its report (service/fetch_report.h).
#pragma once

#include <string>

// The request's User-Agent, and its Connection header with keep-alive and without.
inline constexpr char kFetchUserAgent[] = "TC";
inline constexpr char kKeepAliveHeader[] = "Connection: Keep-Alive";
inline constexpr char kCloseHeader[] = "Connection: close";

// Issues one GET of `url` and returns the body collected until the transfer ended, whatever the HTTP status.
// The request is HTTP/1.1 with the headers User-Agent "TC", Pragma "no-cache", Host and Connection ("Keep-Alive"
// when `KeepAlive`, else "close") and no other; a redirection is not followed, an authentication challenge is not
// answered, no cookie is kept or sent and nothing is cached. Every query has a connection of its own, so that nothing
// a peer sent unasked on an earlier one can pass for its answer. Interim answers (1xx) are passed over; the final
// answer's Content-Length headers are read by service/content_length.h: bytes beyond the announced length are neither
// kept nor waited for, and an answer whose length is not trusted counts as none. The fetch keeps the bounds of
// service/fetch_limits.h over the whole query, from the name look-up to the last byte of the body: a connection that
// does not stand in time, a stall, or the end of the fetch's time in the middle of the body ends the transfer and keeps
// the part collected so far, and so does any other failure after some of the body came; a failure before any byte gives
// the empty body, and so does a body beyond the size cap or one that could not be stored. The fetch ends through
// ReportFetchEnd (service/fetch_report.h), which reports every end other than a complete 2xx answer. Throws only when
// the request itself could not be put together or the body not stored (memory exhausted).
std::string FetchBody(const std::string& url, bool KeepAlive);
