// What a callback from the system raised, held until the system call that made the callback has returned.
#pragma once

#include <exception>
#include <utility>

// The system's frames lie between a callback and the call that made it, and no exception may unwind through them:
// the callback runs under Run, which keeps what it raised, and the caller throws it again with Rethrow once the
// system call has returned, where the ordinary handlers of the caller take it.
class TCallbackFailure {
public:
    // Runs `callback`; the first exception that leaves it is kept, and the system sees a callback that returned.
    template <typename TCallback> void Run(TCallback&& callback) noexcept {
        try {
            std::forward<TCallback>(callback)();
        } catch (...) {
            if (!failure_) {
                failure_ = std::current_exception();
            }
        }
    }

    // Throws the exception kept, if a callback raised one.
    void Rethrow() const {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

private:
    std::exception_ptr failure_;
};
