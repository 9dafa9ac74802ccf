// The alert player: reading WAV images and staying silent when there is nothing to play.
#include "qt/resource_alert_player.h"
#include "qt/wave_image.h"

#include <QByteArray>
#include <QResource>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void AppendLittleEndian(QByteArray& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

QByteArray Chunk(const char* id, const QByteArray& body) {
    QByteArray chunk(id, 4);
    AppendLittleEndian(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk += body;
    if (body.size() % 2) {
        chunk.append('\0');
    }
    return chunk;
}

QByteArray FormatChunk(int tag, int channels, int rate, int bits) {
    QByteArray body;
    AppendLittleEndian(body, tag, 2);
    AppendLittleEndian(body, channels, 2);
    AppendLittleEndian(body, rate, 4);
    AppendLittleEndian(body, rate * channels * bits / 8, 4);
    AppendLittleEndian(body, channels * bits / 8, 2);
    AppendLittleEndian(body, bits, 2);
    return Chunk("fmt ", body);
}

QByteArray Wave(const QByteArray& chunks) {
    QByteArray image("RIFF");
    AppendLittleEndian(image, static_cast<std::uint32_t>(chunks.size() + 4), 4);
    return image + "WAVE" + chunks;
}

// 44,100 samples a second, two channels of 16 bits.
TWaveFormat CdQuality() {
    return {44100, 2, TSampleEncoding::Int16};
}

TEST(WaveImageTest, finds_format_and_samples_among_other_chunks) {
    const QByteArray samples(400, '\x11');
    const QByteArray image = Wave(Chunk("LIST", "abc") + FormatChunk(1, 2, 44100, 16) + Chunk("data", samples) +
                                  Chunk("cue ", QByteArray(24, '\0')));
    const std::optional<TWaveImage> wave = ParseWaveImage(image);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Format, CdQuality());
    EXPECT_EQ(wave->Samples.size(), 400);
}

TEST(WaveImageTest, data_chunk_cut_short_keeps_what_is_there) {
    QByteArray image = Wave(FormatChunk(1, 1, 8000, 8) + Chunk("data", QByteArray(100, '\x7F')));
    image.chop(30);
    const std::optional<TWaveImage> wave = ParseWaveImage(image);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Samples.size(), 70);
    EXPECT_EQ(wave->Format.Encoding, TSampleEncoding::UInt8);
}

TEST(WaveImageTest, rejects_what_cannot_be_played) {
    const QByteArray data = Chunk("data", QByteArray(8, '\0'));
    for (const QByteArray& image : {QByteArray(), QByteArray("RIFF"), QByteArray("RIFX\0\0\0\0WAVE", 12), Wave(data),
                                    Wave(FormatChunk(1, 2, 44100, 24) + data), Wave(FormatChunk(2, 2, 44100, 4) + data),
                                    Wave(FormatChunk(1, 0, 44100, 16) + data), Wave(FormatChunk(1, 2, 44100, 16))}) {
        EXPECT_FALSE(ParseWaveImage(image)) << image.toHex().toStdString();
    }
}

TEST(WaveImageTest, the_programs_alert_is_playable) {
    const QByteArray image = QResource(QStringLiteral(":/WAV/AUDIO1")).uncompressedData();
    const std::optional<TWaveImage> wave = ParseWaveImage(image);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Format, CdQuality());
    EXPECT_GT(wave->Samples.size(), 0);
}

TEST(AlertPlayerTest, missing_sound_is_silent) {
    TResourceAlertPlayer player(QStringLiteral("NOSUCH"), QStringLiteral("WAV"));
    player.Play();
    player.Play();
    EXPECT_FALSE(player.Playing());
}

// Whatever the audio output (none at all, or a server that plays the sound), both requests come to an end in the
// player's thread without a word to the caller. That no event loop of the caller runs meanwhile is checked against
// a real sound server (tests/e2e/alert_player_sound_test.cpp).
TEST(AlertPlayerTest, playing_the_real_sound_comes_to_an_end_whatever_the_audio_output) {
    TResourceAlertPlayer player(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));
    player.Play();
    player.Play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.Playing(); }, 10000));
}

} // namespace
