// The alert sound: a short rising chime of bell-like notes, spread across the two channels, then silence.
#pragma once

#include "tools/assetgen/asset.h"

#include <cstdint>
#include <vector>

namespace varnolite::assetgen {

// Six seconds in all: about 3.7 seconds of chime, loudest in its first second, then exact digital silence.
class TAlertSound : public TAsset {
public:
    static constexpr double kTotalSeconds = 6.0;
    static constexpr double kSoundSeconds = 3.7;

    QString RelativePath() const override { return QStringLiteral("alert.wav"); }
    QByteArray Encode() const override;

    // Interleaved left and right samples.
    std::vector<std::int16_t> Samples() const;

private:
    struct TNote {
        double Start;     // seconds
        double Frequency; // Hz
        double Pan;       // -1 left .. +1 right
        double Level;
    };

    static void AddNote(std::vector<double>& left, std::vector<double>& right, const TNote& note);
    static void AddEchoes(std::vector<double>& left, std::vector<double>& right);
};

} // namespace varnolite::assetgen
