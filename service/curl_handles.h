// Owners of libcurl handles, so that every handle is released on every path.
#pragma once

#include <curl/curl.h>
#include <memory>

struct TCurlEasyCleanup {
    void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
};

struct TCurlSlistFree {
    void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};

// One easy handle, cleaned up when its owner goes; copying is not possible.
using TCurlEasyHandle = std::unique_ptr<CURL, TCurlEasyCleanup>;

// One list of request headers, freed when its owner goes; copying is not possible.
using TCurlHeaderList = std::unique_ptr<curl_slist, TCurlSlistFree>;

// Initialises libcurl once for the process, from whichever thread comes first; false when that failed.
bool EnsureCurlInitialised();

// Returns a new easy handle, or none when libcurl could not give one.
TCurlEasyHandle NewCurlEasyHandle();

// Appends one header line to `list`; throws std::bad_alloc when libcurl could not allocate it, leaving `list`
// as it was.
void AppendCurlHeader(TCurlHeaderList& list, const char* line);
