// The barrier where the system calls into the program (window and dialog procedures, timers): no C++ exception
// unwinds through the system's own frames.
#pragma once

#include "win32/windows_api.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

// The exit code of a program ended by an exception that reached the barrier.
inline constexpr unsigned kEndedByExceptionExitCode = 3;

// Ends the program after `failure` reached the barrier: one log line ("varnolite.shell") with what() where it has
// one, the error box with the same words, then the process ends with kEndedByExceptionExitCode. Never returns.
[[noreturn]] void EndProgramOnException(std::exception_ptr failure) noexcept;

// Shows the box of EndProgramOnException; the error box unless a test put another in its place.
using TEndingBox = void (*)(const std::u16string& text);

// Puts `box` in place of the error box (for tests, which have no one to dismiss it); returns the one it replaced.
TEndingBox ReplaceEndingBox(TEndingBox box) noexcept;

// While it lives, `stop` runs before EndProgramOnException shows its box. The box's own message loop delivers the
// ticks of every timer of the thread, and a tick would run the program again on its way out: whatever starts timers
// stops them here. The ticks already waiting are dropped after the last `stop`.
class TStoppedBeforeEnding {
public:
    explicit TStoppedBeforeEnding(std::function<void()> stop);
    TStoppedBeforeEnding(const TStoppedBeforeEnding&) = delete;
    TStoppedBeforeEnding& operator=(const TStoppedBeforeEnding&) = delete;
    ~TStoppedBeforeEnding();

    // Runs every `stop` that lives, the latest first, then drops the timer ticks waiting in the thread's queue.
    static void StopAll() noexcept;

private:
    std::function<void()> stop_;
};

// Runs `call` for the system and gives back its result. An exception that leaves `call` ends the program there,
// inside the procedure, instead of unwinding through the system's frames that called it.
template <typename TCall> auto CallFromSystem(TCall&& call) noexcept -> decltype(std::forward<TCall>(call)()) {
    try {
        return std::forward<TCall>(call)();
    } catch (...) {
        EndProgramOnException(std::current_exception());
    }
}

// The error code that a COM method of the program gives its client for `failure`, an exception that left the method's
// body: E_OUTOFMEMORY for std::bad_alloc, E_FAIL for any other, with one log line ("varnolite.shell") that tells
// what. The client, often another process, gets an answer it understands and the program goes on.
HRESULT ErrorCodeOfException(std::exception_ptr failure) noexcept;

// Runs the body `call` of a COM method that a client (a screen reader) calls and gives back its result; an exception
// that leaves `call` becomes the error code of ErrorCodeOfException.
template <typename TCall> HRESULT AnswerComClient(TCall&& call) noexcept {
    try {
        return std::forward<TCall>(call)();
    } catch (...) {
        return ErrorCodeOfException(std::current_exception());
    }
}
