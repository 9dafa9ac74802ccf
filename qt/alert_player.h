// The alert sound's player, as the signal window sees it.
#pragma once

// Plays the alert sound once, without waiting; a new call cuts off a sound still playing.
class TAlertPlayer {
public:
    virtual ~TAlertPlayer() = default;

    // Starts the sound and returns at once; silent when there is nothing to play or nothing to play it on.
    virtual void Play() = 0;
};
