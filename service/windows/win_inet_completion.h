// What an asynchronous WinINet request shares with the status callback that WinINet calls on its own threads.
#pragma once

#include "service/fetch_limits.h"

#include <atomic>
#include <memory>
#include <windows.h>
#include <wininet.h>

// The completion of one asynchronous request: the event its calls signal when they end later, their outcome, and the
// buffers WinINet may still write into after the caller stopped waiting. It lives on the heap until both sides have
// let it go: the caller, and WinINet at the last callback of the request handle (INTERNET_STATUS_HANDLE_CLOSING), so
// that a request given up at a bound can finish in the background without touching freed memory.
class TWinInetCompletion {
public:
    // The caller's hold on a new completion; the request's hold is taken by Adopt.
    using THold = std::unique_ptr<TWinInetCompletion, void (*)(TWinInetCompletion*)>;
    static THold Create();

    TWinInetCompletion(const TWinInetCompletion&) = delete;
    TWinInetCompletion& operator=(const TWinInetCompletion&) = delete;

    // The status callback to install on the session; it acts only for handles whose context is Context().
    static void CALLBACK OnStatus(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID information,
                                  DWORD informationLength);

    DWORD_PTR Context() { return reinterpret_cast<DWORD_PTR>(this); }

    // Called once a request handle with this context exists: WinINet holds the completion until the handle closes.
    void Adopt() { references_.fetch_add(1); }

    // Signalled when a call that returned ERROR_IO_PENDING has ended; reset before each call.
    HANDLE Event() const { return event_; }
    void Arm() { ResetEvent(event_); }

    // The outcome of the call that ended last: its error, 0 when it succeeded.
    DWORD Error() const { return error_.load(); }

    // Whether the connection to the server stood (WinINet's CONNECTED_TO_SERVER).
    bool Connected() const { return connected_.load(); }

    // Where WinINet writes the results of QueryDataAvailable and ReadFile, which it may do after the call returned.
    DWORD* Available() { return &available_; }
    DWORD* Delivered() { return &delivered_; }
    char* Chunk() { return chunk_; }

private:
    TWinInetCompletion();
    ~TWinInetCompletion();
    static void Release(TWinInetCompletion* completion);
    void Complete(const INTERNET_ASYNC_RESULT& result);

    std::atomic<int> references_{1};
    HANDLE event_;
    std::atomic<DWORD> error_{0};
    std::atomic<bool> connected_{false};
    DWORD available_ = 0;
    DWORD delivered_ = 0;
    char chunk_[kReadChunkBytes] = {};
};
