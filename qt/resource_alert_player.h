// Plays the alert sound that the program carries among its own resources.
#pragma once

#include "qt/alert_player.h"

#include <QString>
#include <cstdint>
#include <memory>

class TAlertOutput;

// Plays a WAV resource, found by its name and type, from memory on the default sound server. The sound is fed to
// the server by a thread of the player's own, so it plays to its end whatever the calling thread does meanwhile:
// a blocking pause, a blocking query or a modal dialog. The thread and the sound library are loaded at the first
// playing, not before; the thread ends with the player, or is let go when the sound server holds it.
class TResourceAlertPlayer : public TAlertPlayer {
public:
    TResourceAlertPlayer(const QString& name, const QString& type);
    ~TResourceAlertPlayer() override;
    TResourceAlertPlayer(const TResourceAlertPlayer&) = delete;
    TResourceAlertPlayer& operator=(const TResourceAlertPlayer&) = delete;

    // Reads the resource anew and hands the sound to the player's thread, which starts it from the beginning and
    // cuts off a sound still playing. Returns at once and runs no event loop of the calling thread.
    void Play() override;

    // Whether a sound was started and has not yet been cut off or finished.
    bool Playing() const;

private:
    QString resourcePath_;
    std::shared_ptr<TAlertOutput> output_; // made by the first playing; shared with its thread
    std::uint64_t sounds_ = 0;
};
