// Tests of the synth: pitch, loops, levels and the WAV encoding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Synth.h"

namespace {

// Sounds are built in memory and checked by their samples, then one is encoded and its bytes are
// decoded by offset. The two readers take the low byte first and do not check bounds, so the WAV
// test asserts the full size before it calls them.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

TEST(Synth, SineToneHasThePitchItWasAskedFor) {
    Sound sound = OneShot(22050);
    Tone tone;
    tone.startHz = 440;
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    AddTone(sound, 0, 1.0f, tone);
    int crossings = 0;
    for (size_t n = 1; n < sound.samples.size(); ++n) {
        // A sine changes sign twice per cycle, so 440 Hz for one second gives about 880 changes.
        // The margin of 4 allows for the ends.
        if ((sound.samples[n - 1] < 0) != (sound.samples[n] < 0)) ++crossings;
    }
    EXPECT_NEAR(crossings, 880, 4);
}

TEST(Synth, LoopWrapsANoteRingingPastItsEndOntoItsStart) {
    Sound loop = Loop(1.0, 1000);
    Tone tone;
    tone.wave = Wave::Square;
    tone.startHz = 50;
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    // At 1000 samples a second the note covers 900 to 1099, so its last 100 samples wrap onto 0 to
    // 99. Index 50 is inside that tail and 500 is outside the note.
    AddTone(loop, 0.9, 0.2f, tone);
    EXPECT_EQ(loop.samples.size(), 1000u);  // never grows
    EXPECT_NE(loop.samples[50], 0.0f);      // the tail landed at the start
    EXPECT_EQ(loop.samples[500], 0.0f);
}

TEST(Synth, NormalisedPeakSitsAtTheAskedLevel) {
    Sound sound = OneShot(22050);
    Tone tone;
    tone.gain = 3.0f;  // far too loud before normalising
    AddTone(sound, 0, 0.2f, tone);
    NormalisePeak(sound, -3.0f);
    EXPECT_NEAR(Peak(sound), std::pow(10.0f, -3.0f / 20.0f), 1e-4f);
    Sound silence = Loop(0.1, 22050);
    NormalisePeak(silence, -3.0f);
    // Silence has no peak to scale by, and it must stay 0 and not turn into NaN.
    EXPECT_EQ(Peak(silence), 0.0f);
}

TEST(Wav, HeaderDescribesSixteenBitMonoPcmAndSamplesFollow) {
    Sound sound{22050, {0.0f, 1.0f, -1.0f, 2.0f}, false};
    const std::vector<uint8_t> wav = EncodeWav(sound);
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U16(wav, 20), 1);  // PCM
    EXPECT_EQ(U16(wav, 22), 1);  // mono
    EXPECT_EQ(U32(wav, 24), 22050u);
    EXPECT_EQ(U32(wav, 28), 44100u);  // bytes per second
    EXPECT_EQ(U16(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(wav, 40), 8u);
    EXPECT_EQ(static_cast<int16_t>(U16(wav, 46)), 32767);
    // Full scale is 32767 both ways, so -1.0 gives -32767, not -32768.
    EXPECT_EQ(static_cast<int16_t>(U16(wav, 48)), -32767);
    EXPECT_EQ(static_cast<int16_t>(U16(wav, 50)), 32767);  // over-range clamps, never wraps
}
