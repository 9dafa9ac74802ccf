// The audio output of the alert sound: a thread of its own that feeds the sound server.
#include "qt/alert_output.h"

#include "qt/pulse_simple_library.h"

#include <algorithm>
#include <chrono>

namespace {

// Sound handed to the server ahead of what it plays: enough to bridge a moment in which a busy machine gives the
// output's thread no time, short enough that a new alert cuts the old one off at once.
constexpr std::uint32_t kBufferedMicroseconds = 500'000;
// Samples written at once; between two writes the thread looks for a newer request.
constexpr std::uint32_t kWriteMicroseconds = 50'000;
// Time given to the last buffered sound beyond the server's own estimate before the stream is let go.
constexpr std::chrono::milliseconds kEndMargin(200);

pa_sample_format_t PulseFormat(TSampleEncoding encoding) {
    switch (encoding) {
    case TSampleEncoding::UInt8:
        return PA_SAMPLE_U8;
    case TSampleEncoding::Int16:
        return PA_SAMPLE_S16LE;
    case TSampleEncoding::Int32:
        return PA_SAMPLE_S32LE;
    case TSampleEncoding::Float:
        return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

std::size_t BytesPerFrame(const TWaveFormat& format) {
    const std::size_t sampleBytes = format.Encoding == TSampleEncoding::UInt8   ? 1
                                    : format.Encoding == TSampleEncoding::Int16 ? 2
                                                                                : 4;
    return sampleBytes * static_cast<std::size_t>(format.Channels);
}

std::size_t BytesFor(const TWaveFormat& format, std::uint32_t microseconds) {
    const std::size_t frames = static_cast<std::size_t>(format.SampleRate) * microseconds / 1'000'000;
    return std::max<std::size_t>(frames, 1) * BytesPerFrame(format);
}

} // namespace

TAlertOutput::TAlertOutput() = default;

// End has joined or let go of the thread by now; a thread let go holds the output itself, so this runs after it.
TAlertOutput::~TAlertOutput() = default;

void TAlertOutput::End(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    ending_ = true;
    wake_.notify_all();
    if (!thread_.joinable()) {
        return;
    }
    if (wake_.wait_for(lock, patience, [this] { return finished_; })) {
        lock.unlock();
        thread_.join();
    } else {
        thread_.detach();
    }
}

void TAlertOutput::Play(const TWaveFormat& format, const QByteArray& samples, std::uint64_t sound) {
    {
        const std::lock_guard lock(mutex_);
        // A request not yet begun is replaced; its number is passed by the newer one's.
        pending_ = TRequest{format, samples, sound};
        if (!thread_.joinable() && !ending_) {
            thread_ = std::thread([self = shared_from_this()] {
                self->Run();
                self->MarkFinished();
            });
        }
    }
    wake_.notify_all();
}

std::uint64_t TAlertOutput::LastEnded() const {
    return lastEnded_.load();
}

void TAlertOutput::Run() {
    const TPulseSimpleLibrary* pulse = TPulseSimpleLibrary::Get();
    while (std::optional<TRequest> request = NextRequest(true)) {
        if (pulse) {
            Sound(*pulse, std::move(*request));
        } else {
            lastEnded_.store(request->Sound);
        }
    }
}

std::optional<TAlertOutput::TRequest> TAlertOutput::NextRequest(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) {
        wake_.wait(lock, [this] { return ending_ || pending_; });
    }
    if (ending_ || !pending_) {
        return std::nullopt;
    }
    std::optional<TRequest> request = std::move(pending_);
    pending_.reset();
    return request;
}

void TAlertOutput::Sound(const TPulseSimpleLibrary& pulse, TRequest request) {
    pa_simple* stream = Open(pulse, request.Format);
    while (stream) {
        if (Write(pulse, stream, request) && WaitForPlayedOut(pulse, stream)) {
            int error = 0;
            pulse.Drain(stream, &error);
            break;
        }
        // Cut off: what the server still holds of this sound is dropped. The next sound follows on the same stream,
        // after the little the server has already mixed, so the two never sound together.
        int error = 0;
        pulse.Flush(stream, &error);
        lastEnded_.store(request.Sound);
        std::optional<TRequest> next = NextRequest(false);
        if (!next) {
            break;
        }
        if (!(next->Format == request.Format)) {
            pulse.Free(stream);
            stream = Open(pulse, next->Format);
        }
        request = std::move(*next);
    }
    if (stream) {
        pulse.Free(stream);
    }
    lastEnded_.store(request.Sound);
}

pa_simple* TAlertOutput::Open(const TPulseSimpleLibrary& pulse, const TWaveFormat& format) {
    const pa_sample_spec spec{PulseFormat(format.Encoding), static_cast<std::uint32_t>(format.SampleRate),
                              static_cast<std::uint8_t>(std::min(format.Channels, 255))};
    const auto none = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{none, static_cast<std::uint32_t>(BytesFor(format, kBufferedMicroseconds)), none, none,
                                none};
    int error = 0;
    return pulse.New(nullptr, "varnolite", PA_STREAM_PLAYBACK, nullptr, "alert", &spec, nullptr, &buffer, &error);
}

bool TAlertOutput::Write(const TPulseSimpleLibrary& pulse, pa_simple* stream, const TRequest& request) {
    const std::size_t size = static_cast<std::size_t>(request.Samples.size());
    const std::size_t chunk = BytesFor(request.Format, kWriteMicroseconds);
    const char* samples = request.Samples.constData();
    int error = 0;
    for (std::size_t at = 0; at < size; at += chunk) {
        if (Interrupted() || pulse.Write(stream, samples + at, std::min(chunk, size - at), &error) < 0) {
            return false;
        }
    }
    return true;
}

bool TAlertOutput::WaitForPlayedOut(const TPulseSimpleLibrary& pulse, pa_simple* stream) {
    int error = 0;
    const pa_usec_t latency = pulse.Latency(stream, &error);
    const auto playing = std::chrono::microseconds(latency == static_cast<pa_usec_t>(-1) ? 0 : latency) + kEndMargin;
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, playing, [this] { return ending_ || pending_; });
}

void TAlertOutput::MarkFinished() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
}

bool TAlertOutput::Interrupted() {
    const std::lock_guard lock(mutex_);
    return ending_ || pending_.has_value();
}
