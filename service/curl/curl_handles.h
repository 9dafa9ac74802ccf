// Owners of libcurl handles, so that every handle is released on every path. A handle exists only once libcurl is
// loaded (TCurlLibrary), so the owners release through the loaded library.
#pragma once

#include "service/curl/curl_library.h"

#include <curl/curl.h>
#include <memory>

struct TCurlEasyCleanup {
    void operator()(CURL* handle) const noexcept { TCurlLibrary::Get()->EasyCleanup(handle); }
};

struct TCurlMultiCleanup {
    void operator()(CURLM* handle) const noexcept { TCurlLibrary::Get()->MultiCleanup(handle); }
};

struct TCurlSlistFree {
    void operator()(curl_slist* list) const noexcept { TCurlLibrary::Get()->SlistFreeAll(list); }
};

// One easy handle, cleaned up when its owner goes; copying is not possible.
using TCurlEasyHandle = std::unique_ptr<CURL, TCurlEasyCleanup>;

// One multi handle, cleaned up when its owner goes; copying is not possible. Every easy handle must have left it by
// then.
using TCurlMultiHandle = std::unique_ptr<CURLM, TCurlMultiCleanup>;

// One list of request headers, freed when its owner goes; copying is not possible.
using TCurlHeaderList = std::unique_ptr<curl_slist, TCurlSlistFree>;

// Keeps an easy handle in a multi handle for the life of this object and takes it out again on every path, before
// either handle is cleaned up.
class TCurlMultiAttachment {
public:
    TCurlMultiAttachment(CURLM* multi, CURL* easy) noexcept
        : multi_(multi), easy_(easy), attached_(TCurlLibrary::Get()->MultiAddHandle(multi, easy) == CURLM_OK) {}
    ~TCurlMultiAttachment() {
        if (attached_) {
            TCurlLibrary::Get()->MultiRemoveHandle(multi_, easy_);
        }
    }
    TCurlMultiAttachment(const TCurlMultiAttachment&) = delete;
    TCurlMultiAttachment& operator=(const TCurlMultiAttachment&) = delete;

    // False when libcurl refused to take the easy handle in.
    bool Attached() const { return attached_; }

private:
    CURLM* multi_;
    CURL* easy_;
    bool attached_;
};

// Loads and initialises libcurl once for the process, from whichever thread comes first; false when that failed.
bool EnsureCurlInitialised();

// Returns a new easy handle, or none when libcurl could not give one.
TCurlEasyHandle NewCurlEasyHandle();

// Returns a new multi handle, or none when libcurl could not give one.
TCurlMultiHandle NewCurlMultiHandle();

// Appends one header line to `list`; throws std::bad_alloc when libcurl could not allocate it, leaving `list`
// as it was.
void AppendCurlHeader(TCurlHeaderList& list, const char* line);
