// Owners of libcurl handles and the process-wide initialisation of libcurl.
#include "service/curl/curl_handles.h"

#include <new>

namespace {

// Holds libcurl's global state for the life of the process.
class TCurlGlobal {
public:
    TCurlGlobal()
        : library_(TCurlLibrary::Get()),
          initialised_(library_ && library_->GlobalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
    ~TCurlGlobal() {
        if (initialised_) {
            library_->GlobalCleanup();
        }
    }
    TCurlGlobal(const TCurlGlobal&) = delete;
    TCurlGlobal& operator=(const TCurlGlobal&) = delete;

    bool Initialised() const { return initialised_; }

private:
    const TCurlLibrary* library_;
    bool initialised_;
};

} // namespace

bool EnsureCurlInitialised() {
    // A function-local static is initialised exactly once, even when threads race for it.
    static const TCurlGlobal global;
    return global.Initialised();
}

TCurlEasyHandle NewCurlEasyHandle() {
    if (!EnsureCurlInitialised()) {
        return nullptr;
    }
    return TCurlEasyHandle(TCurlLibrary::Get()->EasyInit());
}

TCurlMultiHandle NewCurlMultiHandle() {
    if (!EnsureCurlInitialised()) {
        return nullptr;
    }
    return TCurlMultiHandle(TCurlLibrary::Get()->MultiInit());
}

void AppendCurlHeader(TCurlHeaderList& list, const char* line) {
    curl_slist* const extended = TCurlLibrary::Get()->SlistAppend(list.get(), line);
    if (extended == nullptr) {
        throw std::bad_alloc();
    }
    // curl_slist_append returns the head of the list, which stays the same once the list has one entry.
    list.release();
    list.reset(extended);
}
