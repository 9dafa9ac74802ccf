// Checks the alert sound: the WAV container and its chunks, and a chime of about 3.7 s followed by exact silence.
#include "tests/assets/asset_bytes.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace varnolite::assettest {
namespace {

// Frames are counted per channel pair: 264600 / 44100 gives 6 s of data, of which the last 2.3 s
// must be silent.
constexpr int kRate = 44100;
constexpr std::size_t kFrames = 264600;
constexpr std::size_t kSoundEnd = 163170; // 3.7 s

// Size is the payload length as stored, without the 8-byte header and without the pad byte that
// follows an odd payload.
struct TChunk {
    QByteArray Id;
    std::uint32_t Size = 0;
    qsizetype Payload = 0; // offset of the payload in the file
};

// SetUp parses the file anew for each test into chunks_ and samples_, and the tests only read
// them. A fatal assertion in SetUp keeps the test body from running, so the bodies can rely on the
// data chunk having been found.
class AlertSoundTest : public testing::Test {
protected:
    void SetUp() override {
        wav_ = CommittedAsset(QStringLiteral("alert.wav"));
        ASSERT_EQ(wav_.size(), 1061214);
        // The first chunk follows the 12 bytes of "RIFF", size and "WAVE". The condition demands a
        // whole 8-byte header, so trailing bytes too few for one end the walk.
        for (qsizetype offset = 12; offset + 8 <= wav_.size();) {
            const TChunk chunk{wav_.mid(offset, 4), U32At(wav_, offset + 4), offset + 8};
            chunks_.push_back(chunk);
            // RIFF pads odd payloads to an even length without counting the pad in Size: a size of
            // 13 moves on by 8 + 13 + 1 = 22 bytes.
            offset += 8 + chunk.Size + (chunk.Size % 2);
        }
        const TChunk* data = Find("data");
        ASSERT_NE(data, nullptr);
        for (std::size_t i = 0; i < data->Size / 2; ++i) {
            // The cast turns the unsigned reading into the signed sample, so 0xFFFF becomes -1.
            samples_.push_back(static_cast<std::int16_t>(U16At(wav_, data->Payload + static_cast<qsizetype>(2 * i))));
        }
    }

    // Returns the first chunk with this id, or null. The pointer goes into chunks_, so it holds
    // only while that vector is not changed; SetUp calls this after its last push_back.
    const TChunk* Find(const char* id) const {
        const auto found = std::find_if(chunks_.begin(), chunks_.end(), [id](const TChunk& c) { return c.Id == id; });
        return found == chunks_.end() ? nullptr : &*found;
    }

    // Samples are interleaved left, right: frame 10 of channel 1 is element 21. The index is not
    // checked, which is why the callers first assert that samples_ holds 2 * kFrames values.
    int Sample(std::size_t frame, int channel) const { return samples_[2 * frame + static_cast<std::size_t>(channel)]; }

    // Root mean square over both channels of the half-open range from first to last. Dividing by
    // two samples per frame makes windows of different length comparable; toSeconds must lie after
    // fromSeconds, or the divisor is not positive.
    double Rms(double fromSeconds, double toSeconds) const {
        double sum = 0;
        const auto first = static_cast<std::size_t>(fromSeconds * kRate);
        const auto last = static_cast<std::size_t>(toSeconds * kRate);
        for (std::size_t frame = first; frame < last; ++frame) {
            sum += std::pow(Sample(frame, 0), 2) + std::pow(Sample(frame, 1), 2);
        }
        return std::sqrt(sum / (2.0 * static_cast<double>(last - first)));
    }

    QByteArray wav_;
    std::vector<TChunk> chunks_;
    std::vector<std::int16_t> samples_;
};

TEST_F(AlertSoundTest, is_a_riff_wave_of_16_bit_stereo_pcm_at_44100_hz) {
    EXPECT_EQ(wav_.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out its own 8-byte header: 1061214 - 8 = 1061206.
    EXPECT_EQ(U32At(wav_, 4), 1061206U);
    EXPECT_EQ(wav_.mid(8, 4), QByteArray("WAVE"));
    const TChunk* format = Find("fmt ");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Size, 16U);
    EXPECT_EQ(U16At(wav_, format->Payload), 1);           // PCM
    EXPECT_EQ(U16At(wav_, format->Payload + 2), 2);       // channels
    EXPECT_EQ(U32At(wav_, format->Payload + 4), 44100U);  // samples per second
    EXPECT_EQ(U32At(wav_, format->Payload + 8), 176400U); // bytes per second
    EXPECT_EQ(U16At(wav_, format->Payload + 12), 4);      // bytes per frame
    EXPECT_EQ(U16At(wav_, format->Payload + 14), 16);     // bits per sample
}

TEST_F(AlertSoundTest, data_is_followed_by_the_editor_metadata_chunks_in_their_sizes) {
    ASSERT_EQ(chunks_.size(), 6U);
    // Order matters as well as size. With 12 bytes of file header and 8 per chunk, these sizes add
    // up to the 1061214 bytes that SetUp demands; the data size is 264600 frames of 4 bytes.
    const std::vector<std::pair<QByteArray, std::uint32_t>> expected = {
        {"fmt ", 16}, {"data", 1058400}, {"levl", 1156}, {"cue ", 28}, {"LIST", 26}, {"bext", 1528}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(chunks_[i].Id, expected[i].first) << i;
        EXPECT_EQ(chunks_[i].Size, expected[i].second) << chunks_[i].Id.toStdString();
    }
    EXPECT_EQ(samples_.size(), 2 * kFrames);
}

TEST_F(AlertSoundTest, chime_lasts_until_3_7_seconds_then_exact_silence) {
    ASSERT_EQ(samples_.size(), 2 * kFrames);
    int lateSound = 0;
    // Looks at the last 0.3 s before the end of the chime, where a single non-zero sample in
    // either channel is enough.
    for (std::size_t frame = static_cast<std::size_t>(3.4 * kRate); frame < kSoundEnd; ++frame) {
        lateSound = std::max({lateSound, std::abs(Sample(frame, 0)), std::abs(Sample(frame, 1))});
    }
    EXPECT_GT(lateSound, 0) << "the sound ends well before 3.7 s";
    std::size_t lastNonZero = 0;
    for (std::size_t frame = 0; frame < kFrames; ++frame) {
        if (Sample(frame, 0) != 0 || Sample(frame, 1) != 0) {
            lastNonZero = frame;
        }
    }
    // Together the two limits put the last audible frame between 158761 and 163169, so the chime
    // must end within the last tenth of a second before 3.7 s. An all-silent file leaves
    // lastNonZero at 0 and fails the second check.
    EXPECT_LT(lastNonZero, kSoundEnd);
    EXPECT_GT(lastNonZero, kSoundEnd - kRate / 10);
}

TEST_F(AlertSoundTest, loudest_in_the_first_second_then_fading_without_clipping) {
    ASSERT_EQ(samples_.size(), 2 * kFrames);
    EXPECT_GT(Rms(0.0, 1.0), Rms(1.0, 2.0));
    EXPECT_GT(Rms(1.0, 2.0), Rms(2.0, 3.0));
    EXPECT_GT(Rms(2.0, 3.0), Rms(3.0, 3.7));
    EXPECT_GT(Rms(0.0, 1.0), 3000.0) << "too quiet to notice";
    const auto [low, high] = std::minmax_element(samples_.begin(), samples_.end());
    // Strict limits at both ends of the 16-bit range: one sample at full scale already counts as
    // clipping.
    EXPECT_GT(*low, -32768);
    EXPECT_LT(*high, 32767);
}

TEST_F(AlertSoundTest, the_two_channels_differ) {
    ASSERT_EQ(samples_.size(), 2 * kFrames);
    std::size_t differing = 0;
    for (std::size_t frame = 0; frame < kSoundEnd; ++frame) {
        differing += Sample(frame, 0) != Sample(frame, 1) ? 1 : 0;
    }
    // More than nine tenths of the frames, 146853 of 163170, must differ, so a mono sound copied
    // to both channels fails.
    EXPECT_GT(differing, kSoundEnd * 9 / 10);
}

TEST_F(AlertSoundTest, waveform_overview_matches_the_samples) {
    const TChunk* levl = Find("levl");
    ASSERT_NE(levl, nullptr);
    ASSERT_EQ(samples_.size(), 2 * kFrames);
    const qsizetype p = levl->Payload;
    EXPECT_EQ(U32At(wav_, p), 1U);     // version
    EXPECT_EQ(U32At(wav_, p + 4), 2U); // uint16 peaks
    EXPECT_EQ(U32At(wav_, p + 8), 1U); // points per value
    EXPECT_EQ(U32At(wav_, p + 12), 1024U);
    EXPECT_EQ(U32At(wav_, p + 16), 2U);
    EXPECT_EQ(U32At(wav_, p + 20), 259U);
    EXPECT_EQ(U32At(wav_, p + 28), 128U);
    int loudest = 0;
    std::size_t loudestFrame = 0;
    // 264600 frames in blocks of 1024 make 258 full blocks and a last one of 408 frames, hence 259
    // blocks and the std::min in the frame loop.
    for (std::size_t block = 0; block < 259; ++block) {
        for (int channel = 0; channel < 2; ++channel) {
            int peak = 0;
            for (std::size_t frame = block * 1024; frame < std::min(kFrames, (block + 1) * 1024); ++frame) {
                // The magnitude of -32768 is 32768, one more than the largest positive sample, so
                // it is capped at 32767.
                const int value = std::min(std::abs(Sample(frame, channel)), 32767);
                peak = std::max(peak, value);
                // The strict comparison keeps the first of equal peaks in scan order. Within a
                // block channel 0 is scanned completely before channel 1, so on a tie its frame
                // wins even if channel 1 peaks earlier.
                if (value > loudest) {
                    loudest = value;
                    loudestFrame = frame;
                }
            }
            // Peaks start 120 bytes into the payload, two 16-bit values per block: block 2,
            // channel 1 is at 120 + 8 + 2 = 130. The 259 pairs end exactly at the chunk's 1156
            // bytes.
            ASSERT_EQ(U16At(wav_, p + 120 + static_cast<qsizetype>(4 * block + 2 * channel)), peak)
                << "block " << block << " channel " << channel;
        }
    }
    EXPECT_EQ(U32At(wav_, p + 24), loudestFrame);
}

TEST_F(AlertSoundTest, cue_point_label_and_broadcast_extension_are_well_formed) {
    const TChunk* cue = Find("cue ");
    const TChunk* list = Find("LIST");
    const TChunk* bext = Find("bext");
    ASSERT_TRUE(cue && list && bext);
    EXPECT_EQ(U32At(wav_, cue->Payload), 1U);
    const std::uint32_t cueId = U32At(wav_, cue->Payload + 4);
    EXPECT_EQ(wav_.mid(cue->Payload + 12, 4), QByteArray("data"));

    EXPECT_EQ(wav_.mid(list->Payload, 4), QByteArray("adtl"));
    EXPECT_EQ(wav_.mid(list->Payload + 4, 4), QByteArray("labl"));
    EXPECT_EQ(U32At(wav_, list->Payload + 8), 13U);
    // The label belongs to the cue point only through this shared id.
    EXPECT_EQ(U32At(wav_, list->Payload + 12), cueId);
    // The label's 13 bytes start at payload offset 12: 4 for the id, then 9 of text, whose last
    // byte is at 12 + 12.
    EXPECT_EQ(wav_.at(list->Payload + 12 + 12), '\0') << "label text is not zero-terminated";

    const QByteArray date = wav_.mid(bext->Payload + 320, 10);
    // The number is tested first: text that is no number converts to 0, and a value above the
    // limit needs at least eight characters, so date[4] and date[7] are read only when they exist.
    EXPECT_TRUE(QByteArray(date).replace('-', "").toInt() > 19700101 && date[4] == '-' && date[7] == '-')
        << date.toStdString();
    EXPECT_EQ(wav_.mid(bext->Payload + 602, 6), QByteArray("A=PCM,"));
}

} // namespace
} // namespace varnolite::assettest
