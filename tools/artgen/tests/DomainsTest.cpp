// Tests of the art domains' output: named clips present, music loops sound, runs repeatable.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <SDL_image.h>
#include "Output.h"

#include "ShellFigures.h"
#include "ShellMusic.h"
#include "ShellSounds.h"
#include "TempFolder.h"
#include "UiKit.h"

namespace {

// Each art domain is run into a temporary folder of its own and judged by the files it leaves on
// disk, not by anything held in memory. The sound and music tests read whole WAV files as bytes,
// which the helpers turn into samples, a rate and a peak. The figure test decodes pictures with
// SDL_image, and the UI kit test compares raw bytes. A file that cannot be opened reads as an
// empty vector, which the WAV tests catch before they measure anything.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Samples of a 16-bit mono WAV written by the generator, as -1..1.
std::vector<float> Samples(const std::vector<uint8_t>& wav) {
    std::vector<float> out;
    // Samples start after the 44-byte header, two bytes each with the low byte first. An odd byte
    // at the end is ignored.
    for (size_t at = 44; at + 1 < wav.size(); at += 2) {
        // The cast to int16_t restores the sign: bytes 0x01, 0x80 give 0x8001, which becomes
        // -32767 and then -1.0.
        out.push_back(static_cast<float>(static_cast<int16_t>(wav[at] | (wav[at + 1] << 8))) /
                      32767.0f);
    }
    return out;
}

/// Frames per second a WAV written by the generator gives in its header.
uint32_t RateOf(const std::vector<uint8_t>& wav) {
    // A header cut short gives 0, which the music test rejects before it divides by the rate.
    if (wav.size() < 28) return 0;
    // The top byte is widened to unsigned first, because shifted as a plain int it could reach the
    // sign bit.
    return wav[24] | (wav[25] << 8) | (wav[26] << 16) | (static_cast<uint32_t>(wav[27]) << 24);
}

float PeakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace

TEST(ShellSounds, EveryClipTheAudioManagerNamesIsWrittenAndNoneClips) {
    TempFolder folder;
    Output output(folder.Path());
    GenerateShellSounds(output);
    ASSERT_TRUE(output.Ok());
    const char* names[] = {"buttonClick",
                           "startGame",
                           "difficultyBtnClick",
                           "backBtnClick",
                           "deal",
                           "openLootBox",
                           "openLootBoxSound1",
                           "openLootBoxSound2",
                           "openLootBoxSound3",
                           "openLootBoxSound4",
                           "goodsClick",
                           "boxDestory",
                           "koVaNiButtonClick",
                           "characterMove",
                           "characterAttack",
                           "Click",
                           "Hit",
                           "Pickup",
                           "Coin",
                           "Error"};
    // Bytes kept as strings: g++ 12 warns falsely (-Wstringop-overread) on ordering vectors.
    std::set<std::string> distinct;
    for (const char* name : names) {
        const auto wav = ReadBytes(folder.Path() / "Audio" / (std::string(name) + ".wav"));
        ASSERT_GT(wav.size(), 44u + 400u) << name;
        const float peak = PeakOf(Samples(wav));
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LT(peak, 0.75f) << name;
        distinct.insert(std::string(wav.begin(), wav.end()));
    }
    EXPECT_EQ(distinct.size(), std::size(names));  // no two clips are the same sound
}

TEST(ShellMusic, BothLoopsAreCalmLengthPeakAtMinusThreeAndJoinWithoutAJump) {
    TempFolder folder;
    Output output(folder.Path());
    GenerateShellMusic(output);
    ASSERT_TRUE(output.Ok());
    for (const char* name : {"mainBGM", "gameBGM"}) {
        const std::vector<uint8_t> wav =
            ReadBytes(folder.Path() / "Audio" / (std::string(name) + ".wav"));
        // At the rate the game's mixer plays, which then has nothing to resample when a loop
        // starts (resampling a whole loop held up the start of every scene).
        ASSERT_EQ(RateOf(wav), 44100u) << name;
        const std::vector<float> s = Samples(wav);
        // The sound is mono, so samples divided by rate is the length: 60 seconds at 44100 is
        // 2646000 samples.
        const double seconds = static_cast<double>(s.size()) / RateOf(wav);
        EXPECT_GE(seconds, 60.0) << name;
        EXPECT_LE(seconds, 90.0) << name;
        // -3 dB is 10^(-3/20), about 0.708 of full scale.
        EXPECT_NEAR(PeakOf(s), 0.708f, 0.01f) << name;
        // Across the loop point the wave moves no more than it does between neighbours inside.
        float largestStep = 0;
        for (size_t n = 1; n < s.size(); ++n)
            largestStep = std::max(largestStep, std::abs(s[n] - s[n - 1]));
        // A repeating loop plays the last sample and then the first, so this difference is the
        // step heard at the seam.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name;
        EXPECT_GT(std::abs(s.front()), 0.0f) << name;  // notes ring on over the seam
    }
}

TEST(UiKit, TwoRunsWriteTheSameBytes) {
    TempFolder a;
    TempFolder b;
    Output first(a.Path());
    Output second(b.Path());
    GenerateUiKit(first);
    GenerateUiKit(second);
    // The names must match first, since the loop takes them from the first run and looks them up
    // in both folders.
    ASSERT_EQ(first.Files(), second.Files());
    for (const std::string& file : first.Files()) {
        EXPECT_EQ(ReadBytes(a.Path() / file), ReadBytes(b.Path() / file)) << file;
    }
}

TEST(ShellFigures, EveryFrameKeepsItsFigureClearOfTheFrameEdges) {
    TempFolder folder;
    Output output(folder.Path());
    GenerateShellFigures(output);
    ASSERT_TRUE(output.Ok());
    int frames = 0;
    for (const std::string& file : output.Files()) {
        if (file.ends_with(".json")) continue;
        SDL_Surface* loaded = IMG_Load((folder.Path() / file).c_str());
        ASSERT_NE(loaded, nullptr) << file;
        // In RGBA32 the alpha is the fourth byte of a pixel on any platform, which the lookup
        // below relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        const auto alpha = [&](int x, int y) {
            // Rows are stepped by pitch, which is in bytes and may include padding beyond w * 4.
            return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
        };
        // Alpha is never negative, so the sum is 0 only when every border pixel is fully clear.
        // Corners count twice, which does no harm.
        int edge = 0;
        for (int x = 0; x < rgba->w; ++x)
            edge += alpha(x, 0) + alpha(x, rgba->h - 1);
        for (int y = 0; y < rgba->h; ++y)
            edge += alpha(0, y) + alpha(rgba->w - 1, y);
        EXPECT_EQ(edge, 0) << file << " is cut off at the frame's edge";
        SDL_FreeSurface(rgba);
        ++frames;
    }
    // The fixed total of 60 pictures also keeps the test from passing when nothing was written.
    EXPECT_EQ(frames, 3 * (4 + 6 + 5 + 5));
}
