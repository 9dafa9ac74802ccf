// Checks the alert sound: the WAV container and its chunks, and a chime of about 3.7 s followed by exact silence.
#include "asset_bytes.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace varnolite::assettest {
namespace {

constexpr int rate = 44100;
constexpr std::size_t frames = 264600;
constexpr std::size_t soundEnd = 163170; // 3.7 s

struct Chunk {
    QByteArray id;
    std::uint32_t size = 0;
    qsizetype payload = 0; // offset of the payload in the file
};

class AlertSoundTest : public testing::Test {
protected:
    void SetUp() override {
        wav = committedAsset(QStringLiteral("alert.wav"));
        ASSERT_EQ(wav.size(), 1061214);
        for (qsizetype offset = 12; offset + 8 <= wav.size();) {
            const Chunk chunk{wav.mid(offset, 4), u32At(wav, offset + 4), offset + 8};
            chunks.push_back(chunk);
            offset += 8 + chunk.size + (chunk.size % 2);
        }
        const Chunk* data = find("data");
        ASSERT_NE(data, nullptr);
        for (std::size_t i = 0; i < data->size / 2; ++i) {
            samples.push_back(static_cast<std::int16_t>(u16At(wav, data->payload + static_cast<qsizetype>(2 * i))));
        }
    }

    const Chunk* find(const char* id) const {
        const auto found = std::find_if(chunks.begin(), chunks.end(), [id](const Chunk& c) { return c.id == id; });
        return found == chunks.end() ? nullptr : &*found;
    }

    int sample(std::size_t frame, int channel) const { return samples[2 * frame + static_cast<std::size_t>(channel)]; }

    double rms(double fromSeconds, double toSeconds) const {
        double sum = 0;
        const auto first = static_cast<std::size_t>(fromSeconds * rate);
        const auto last = static_cast<std::size_t>(toSeconds * rate);
        for (std::size_t frame = first; frame < last; ++frame) {
            sum += std::pow(sample(frame, 0), 2) + std::pow(sample(frame, 1), 2);
        }
        return std::sqrt(sum / (2.0 * static_cast<double>(last - first)));
    }

    QByteArray wav;
    std::vector<Chunk> chunks;
    std::vector<std::int16_t> samples;
};

TEST_F(AlertSoundTest, is_a_riff_wave_of_16_bit_stereo_pcm_at_44100_hz) {
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    EXPECT_EQ(u32At(wav, 4), 1061206U);
    EXPECT_EQ(wav.mid(8, 4), QByteArray("WAVE"));
    const Chunk* format = find("fmt ");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->size, 16U);
    EXPECT_EQ(u16At(wav, format->payload), 1);           // PCM
    EXPECT_EQ(u16At(wav, format->payload + 2), 2);       // channels
    EXPECT_EQ(u32At(wav, format->payload + 4), 44100U);  // samples per second
    EXPECT_EQ(u32At(wav, format->payload + 8), 176400U); // bytes per second
    EXPECT_EQ(u16At(wav, format->payload + 12), 4);      // bytes per frame
    EXPECT_EQ(u16At(wav, format->payload + 14), 16);     // bits per sample
}

TEST_F(AlertSoundTest, data_is_followed_by_the_editor_metadata_chunks_in_their_sizes) {
    ASSERT_EQ(chunks.size(), 6U);
    const std::vector<std::pair<QByteArray, std::uint32_t>> expected = {
        {"fmt ", 16}, {"data", 1058400}, {"levl", 1156}, {"cue ", 28}, {"LIST", 26}, {"bext", 1528}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(chunks[i].id, expected[i].first) << i;
        EXPECT_EQ(chunks[i].size, expected[i].second) << chunks[i].id.toStdString();
    }
    EXPECT_EQ(samples.size(), 2 * frames);
}

TEST_F(AlertSoundTest, chime_lasts_until_3_7_seconds_then_exact_silence) {
    ASSERT_EQ(samples.size(), 2 * frames);
    int lateSound = 0;
    for (std::size_t frame = static_cast<std::size_t>(3.4 * rate); frame < soundEnd; ++frame) {
        lateSound = std::max({lateSound, std::abs(sample(frame, 0)), std::abs(sample(frame, 1))});
    }
    EXPECT_GT(lateSound, 0) << "the sound ends well before 3.7 s";
    std::size_t lastNonZero = 0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (sample(frame, 0) != 0 || sample(frame, 1) != 0) {
            lastNonZero = frame;
        }
    }
    EXPECT_LT(lastNonZero, soundEnd);
    EXPECT_GT(lastNonZero, soundEnd - rate / 10);
}

TEST_F(AlertSoundTest, loudest_in_the_first_second_then_fading_without_clipping) {
    ASSERT_EQ(samples.size(), 2 * frames);
    EXPECT_GT(rms(0.0, 1.0), rms(1.0, 2.0));
    EXPECT_GT(rms(1.0, 2.0), rms(2.0, 3.0));
    EXPECT_GT(rms(2.0, 3.0), rms(3.0, 3.7));
    EXPECT_GT(rms(0.0, 1.0), 3000.0) << "too quiet to notice";
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_GT(*low, -32768);
    EXPECT_LT(*high, 32767);
}

TEST_F(AlertSoundTest, the_two_channels_differ) {
    ASSERT_EQ(samples.size(), 2 * frames);
    std::size_t differing = 0;
    for (std::size_t frame = 0; frame < soundEnd; ++frame) {
        differing += sample(frame, 0) != sample(frame, 1) ? 1 : 0;
    }
    EXPECT_GT(differing, soundEnd * 9 / 10);
}

TEST_F(AlertSoundTest, waveform_overview_matches_the_samples) {
    const Chunk* levl = find("levl");
    ASSERT_NE(levl, nullptr);
    ASSERT_EQ(samples.size(), 2 * frames);
    const qsizetype p = levl->payload;
    EXPECT_EQ(u32At(wav, p), 1U);     // version
    EXPECT_EQ(u32At(wav, p + 4), 2U); // uint16 peaks
    EXPECT_EQ(u32At(wav, p + 8), 1U); // points per value
    EXPECT_EQ(u32At(wav, p + 12), 1024U);
    EXPECT_EQ(u32At(wav, p + 16), 2U);
    EXPECT_EQ(u32At(wav, p + 20), 259U);
    EXPECT_EQ(u32At(wav, p + 28), 128U);
    int loudest = 0;
    std::size_t loudestFrame = 0;
    for (std::size_t block = 0; block < 259; ++block) {
        for (int channel = 0; channel < 2; ++channel) {
            int peak = 0;
            for (std::size_t frame = block * 1024; frame < std::min(frames, (block + 1) * 1024); ++frame) {
                const int value = std::min(std::abs(sample(frame, channel)), 32767);
                peak = std::max(peak, value);
                if (value > loudest) {
                    loudest = value;
                    loudestFrame = frame;
                }
            }
            ASSERT_EQ(u16At(wav, p + 120 + static_cast<qsizetype>(4 * block + 2 * channel)), peak)
                << "block " << block << " channel " << channel;
        }
    }
    EXPECT_EQ(u32At(wav, p + 24), loudestFrame);
}

TEST_F(AlertSoundTest, cue_point_label_and_broadcast_extension_are_well_formed) {
    const Chunk* cue = find("cue ");
    const Chunk* list = find("LIST");
    const Chunk* bext = find("bext");
    ASSERT_TRUE(cue && list && bext);
    EXPECT_EQ(u32At(wav, cue->payload), 1U);
    const std::uint32_t cueId = u32At(wav, cue->payload + 4);
    EXPECT_EQ(wav.mid(cue->payload + 12, 4), QByteArray("data"));

    EXPECT_EQ(wav.mid(list->payload, 4), QByteArray("adtl"));
    EXPECT_EQ(wav.mid(list->payload + 4, 4), QByteArray("labl"));
    EXPECT_EQ(u32At(wav, list->payload + 8), 13U);
    EXPECT_EQ(u32At(wav, list->payload + 12), cueId);
    EXPECT_EQ(wav.at(list->payload + 12 + 12), '\0') << "label text is not zero-terminated";

    const QByteArray date = wav.mid(bext->payload + 320, 10);
    EXPECT_TRUE(QByteArray(date).replace('-', "").toInt() > 19700101 && date[4] == '-' && date[7] == '-')
        << date.toStdString();
    EXPECT_EQ(wav.mid(bext->payload + 602, 6), QByteArray("A=PCM,"));
}

} // namespace
} // namespace varnolite::assettest
