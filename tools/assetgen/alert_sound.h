// The alert sound: a short rising chime of bell-like notes, spread across the two channels, then silence.
#pragma once

#include "asset.h"

#include <cstdint>
#include <vector>

namespace varnolite::assetgen {

// Six seconds in all: about 3.7 seconds of chime, loudest in its first second, then exact digital silence.
class AlertSound : public Asset {
public:
    static constexpr double totalSeconds = 6.0;
    static constexpr double soundSeconds = 3.7;

    QString relativePath() const override { return QStringLiteral("alert.wav"); }
    QByteArray encode() const override;

    // Interleaved left and right samples.
    std::vector<std::int16_t> samples() const;

private:
    struct Note {
        double start;     // seconds
        double frequency; // Hz
        double pan;       // -1 left .. +1 right
        double level;
    };

    static void addNote(std::vector<double>& left, std::vector<double>& right, const Note& note);
    static void addEchoes(std::vector<double>& left, std::vector<double>& right);
};

} // namespace varnolite::assetgen
