// The barrier where the system calls into the program (window and dialog procedures, timers): no C++ exception
// unwinds through the system's own frames.
#pragma once

#include <exception>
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

// Runs `call` for the system and gives back its result. An exception that leaves `call` ends the program there,
// inside the procedure, instead of unwinding through the system's frames that called it.
template <typename TCall> auto CallFromSystem(TCall&& call) noexcept -> decltype(std::forward<TCall>(call)()) {
    try {
        return std::forward<TCall>(call)();
    } catch (...) {
        EndProgramOnException(std::current_exception());
    }
}
