// The audio output of the alert sound, living on a thread of its own.
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <atomic>
#include <cstdint>

class QAudioSink;
class QBuffer;

// Plays one sound at a time on an audio device. It is meant to live on a thread that runs its own event loop, which
// feeds the device: whatever the thread that asked for a sound does meanwhile, the sound plays to its end. Every
// method but LastEnded must be called on the object's own thread.
class TAlertOutput : public QObject {
public:
    // Ends the sound, if one plays; to be deleted on the object's own thread.
    ~TAlertOutput() override;

    // Plays `samples` of `format` on `device` from the start, cutting off the sound before; `sound` numbers the
    // request, counting up from 1.
    void Play(const QAudioDevice& device, const QAudioFormat& format, const QByteArray& samples, std::uint64_t sound);

    // The number of the last sound that has ended, been cut off or failed to start; 0 before any. Safe to call
    // from any thread.
    std::uint64_t LastEnded() const;

private:
    void OnStateChanged(QAudioSink* sink, QAudio::State state);

    // Ends the current sound now, if there is one, and lets its output go.
    void Retire();

    QAudioSink* sink_ = nullptr; // a child, while it plays
    QBuffer* source_ = nullptr;  // the sink's child
    std::uint64_t sound_ = 0;
    std::atomic<std::uint64_t> lastEnded_{0};
};
