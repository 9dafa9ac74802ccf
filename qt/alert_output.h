// The audio output of the alert sound: a thread of its own that feeds the sound server.
#pragma once

#include "qt/wave_image.h"

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct pa_simple;
struct TPulseSimpleLibrary;

// Plays one sound at a time on the default sound server, from a thread of its own that writes the samples as the
// server takes them: whatever the thread that asked for a sound does meanwhile, the sound plays to its end. The
// thread is started by the first sound and then sleeps until the next one; the connection to the server is held
// only while a sound plays, so an idle output neither wakes nor is woken. The thread shares the output with its
// owner, so that the owner can let a thread stuck in the sound server's library go (see End).
class TAlertOutput : public std::enable_shared_from_this<TAlertOutput> {
public:
    TAlertOutput();
    ~TAlertOutput();
    TAlertOutput(const TAlertOutput&) = delete;
    TAlertOutput& operator=(const TAlertOutput&) = delete;

    // Cuts off a sound still playing and ends the thread, waiting for it at most `patience`. A sound server that
    // froze or never answers holds the thread inside its library for as long as it likes, and the program's exit
    // must not wait on it: a thread still busy after `patience` is let go, keeping the output alive until it ends
    // (or the process does). Call once, before the owner drops the output.
    void End(std::chrono::milliseconds patience);

    // Plays `samples` of `format` from the start, cutting off the sound before; `sound` numbers the request,
    // counting up from 1. Returns at once.
    void Play(const TWaveFormat& format, const QByteArray& samples, std::uint64_t sound);

    // The number of the last sound that has ended, been cut off or failed to start; 0 before any. Safe to call
    // from any thread.
    std::uint64_t LastEnded() const;

private:
    struct TRequest {
        TWaveFormat Format;
        QByteArray Samples;
        std::uint64_t Sound = 0;
    };

    void Run();
    // The request waiting to be played, taken; with `wait`, waits for one. None once the output ends.
    std::optional<TRequest> NextRequest(bool wait);
    // Plays a request to its end; when a newer one cuts it off, plays that one, and so on.
    void Sound(const TPulseSimpleLibrary& pulse, TRequest request);
    static pa_simple* Open(const TPulseSimpleLibrary& pulse, const TWaveFormat& format);
    // Hands the samples to the server as it takes them; false when cut off or the server failed.
    bool Write(const TPulseSimpleLibrary& pulse, pa_simple* stream, const TRequest& request);
    // Waits while the server plays what it holds; false when a newer request or the end came first.
    bool WaitForPlayedOut(const TPulseSimpleLibrary& pulse, pa_simple* stream);
    bool Interrupted();
    void MarkFinished();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<TRequest> pending_; // guarded by mutex_
    bool ending_ = false;             // guarded by mutex_
    bool finished_ = false;           // guarded by mutex_; the thread has left Run
    std::atomic<std::uint64_t> lastEnded_{0};
    std::thread thread_; // started by the first request
};
