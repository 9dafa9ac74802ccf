// The completion of an asynchronous WinINet request and the status callback that signals it.
#include "service/windows/win_inet_completion.h"

#include <new>

TWinInetCompletion::TWinInetCompletion() : event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    if (event_ == nullptr) {
        throw std::bad_alloc();
    }
}

TWinInetCompletion::~TWinInetCompletion() {
    CloseHandle(event_);
}

TWinInetCompletion::THold TWinInetCompletion::Create() {
    return THold(new TWinInetCompletion(), &TWinInetCompletion::Release);
}

void TWinInetCompletion::Release(TWinInetCompletion* completion) {
    if (completion->references_.fetch_sub(1) == 1) {
        delete completion;
    }
}

void TWinInetCompletion::Complete(const INTERNET_ASYNC_RESULT& result) {
    // Some WinINets put the count of bytes available into dwError of a successful QueryDataAvailable: only a
    // failed call carries an error.
    error_.store(result.dwResult != 0 ? 0 : (result.dwError != 0 ? result.dwError : ERROR_INTERNET_INTERNAL_ERROR));
    SetEvent(event_);
}

void CALLBACK TWinInetCompletion::OnStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID information,
                                           DWORD informationLength) {
    if (context == 0) {
        return;
    }
    auto* completion = reinterpret_cast<TWinInetCompletion*>(context);
    switch (status) {
    case INTERNET_STATUS_CONNECTED_TO_SERVER:
        completion->connected_.store(true);
        break;
    case INTERNET_STATUS_REQUEST_COMPLETE:
        if (information != nullptr && informationLength >= sizeof(INTERNET_ASYNC_RESULT)) {
            completion->Complete(*static_cast<const INTERNET_ASYNC_RESULT*>(information));
        }
        break;
    case INTERNET_STATUS_HANDLE_CLOSING:
        // The last callback of the request handle: WinINet lets go of the completion.
        Release(completion);
        break;
    default:
        break;
    }
}
