// Clip lengths from file headers (WAV, Ogg), broken files, and loading clips by path.

#include <gtest/gtest.h>

#include <filesystem>

#include "SoundBytes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipData.h"
#include "platform/audio/ClipFormat.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "support/ScratchDir.h"

using namespace sound_bytes;

namespace {

// One WAV to build and the length its headers should give. The text in what also becomes the name
// of the test.
struct WavLengthCase {
    const char* what;
    WavFormat format;
    double seconds;
};

class WavLength : public ::testing::TestWithParam<WavLengthCase> {};

TEST_P(WavLength, LengthComesFromTheHeaders) {
    const auto& c = GetParam();
    std::string error;
    const auto info = ReadWavInfo(MakeWav(c.format), error);
    // Stops here with the reader's own message, since info is dereferenced below.
    ASSERT_TRUE(info) << error;
    EXPECT_NEAR(info->lengthSeconds, c.seconds, 1e-6);
    EXPECT_EQ(info->sampleRate, static_cast<int>(c.format.rate));
    EXPECT_EQ(info->channels, c.format.channels);
}

// The pad byte matters because RIFF chunks start on even offsets: a reader that forgets it looks
// for the next chunk one byte too early. In the last case, dividing 16,000 bytes by the header's
// 12345 would give about 1.3 s, so the length has to come from rate, channels and bits.
INSTANTIATE_TEST_SUITE_P(
    Clip, WavLength,
    ::testing::Values(WavLengthCase{"half a second mono 16 bit", {.seconds = 0.5}, 0.5},
                      WavLengthCase{
                          "stereo 44.1 kHz", {.seconds = 1.25, .rate = 44100, .channels = 2}, 1.25},
                      WavLengthCase{"8 bit", {.seconds = 2.0, .rate = 22050, .bits = 8}, 2.0},
                      WavLengthCase{"odd chunk before data is skipped with its pad byte",
                                    {.seconds = 0.75, .chunkBeforeData = true},
                                    0.75},
                      WavLengthCase{"a wrong byte rate in the header is not trusted for PCM",
                                    {.seconds = 1.0, .byteRateInHeader = 12345},
                                    1.0}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            // GoogleTest takes only letters, digits and underscores in these names, so "8 bit"
            // becomes "8_bit". The cast is needed because isalnum is undefined for negative char
            // values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(Clip, TruncatedWavCountsOnlyTheSoundThatIsThere) {
    auto bytes = MakeWav({.seconds = 1.0});  // 16,000 bytes of sound
    // Leaves 8,000 of the 16,000 bytes while the headers still promise the full second, so the
    // expected length is 0.5 s.
    bytes.resize(bytes.size() - 8000);
    std::string error;
    const auto info = ReadWavInfo(bytes, error);
    ASSERT_TRUE(info) << error;
    EXPECT_NEAR(info->lengthSeconds, 0.5, 1e-6);
}

// The reason is a fragment expected somewhere in the error, not the whole message.
struct BrokenWavCase {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
};

std::vector<uint8_t> WithoutChunk(const char* tag) {
    auto wav = MakeWav({.seconds = 0.1});
    // Rename the chunk so the reader does not know it.
    for (size_t i = 12; i + 4 <= wav.size(); ++i) {
        if (std::equal(tag, tag + 4, wav.begin() + static_cast<long>(i))) {
            // One changed letter is enough: "fmt " becomes "xmt ". The sizes stay right, so the
            // reader can still step over the chunk and reach the next one.
            wav[i] = 'x';
            break;
        }
    }
    return wav;
}

std::vector<uint8_t> CutInsideFmt() {
    auto wav = MakeWav({.seconds = 0.1});
    // 12 bytes of RIFF header, 8 of chunk header and the first 4 of the fmt data: the format tag
    // and channel count are there, the sample rate is not.
    wav.resize(24);
    return wav;
}

std::vector<uint8_t> WithZeroRate() {
    auto wav = MakeWav({.seconds = 0.1});
    for (int i = 0; i < 4; ++i)
        wav[24 + i] = 0;  // fmt: sample rate
    return wav;
}

// The text case is 12 bytes long, as much as a RIFF header, so it is refused for what it holds and
// not for its size.
TEST(Clip, BrokenWavFilesAreRefusedWithAReason) {
    const std::vector<BrokenWavCase> cases{
        {"empty", {}, "not a RIFF/WAVE"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE"},
        {"no fmt chunk", WithoutChunk("fmt "), "no fmt chunk"},
        {"no data chunk", WithoutChunk("data"), "no data chunk"},
        {"zero sample rate", WithZeroRate(), "no channels, rate"},
        {"cut inside fmt", CutInsideFmt(), "too short"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadWavInfo(c.bytes, error)) << c.what;
        // Checking the reason keeps a case from passing because the file was refused over
        // something else.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Clip, OggVorbisLengthIsTheLastGranuleOverTheRate) {
    std::string error;
    // The granule position counts samples: 66,150 / 44,100 = 1.5 s.
    const auto info = ReadOggInfo(MakeOgg(VorbisIdHeader(44100, 2), 44100 * 3 / 2), error);
    ASSERT_TRUE(info) << error;
    EXPECT_NEAR(info->lengthSeconds, 1.5, 1e-6);
    EXPECT_EQ(info->sampleRate, 44100);
    EXPECT_EQ(info->channels, 2);
}

TEST(Clip, OggOpusLengthLeavesOutThePreSkip) {
    std::string error;
    // Opus granules count at 48 kHz and include the samples dropped at the start: (96,312 - 312) /
    // 48,000 = 2 s.
    const auto info = ReadOggInfo(MakeOgg(OpusHead(312, 1), 48000 * 2 + 312), error);
    ASSERT_TRUE(info) << error;
    EXPECT_NEAR(info->lengthSeconds, 2.0, 1e-6);
}

TEST(Clip, OggWithAnUnknownCodecHasNoLength) {
    std::string error;
    EXPECT_FALSE(ReadOggInfo(
        MakeOgg({'F', 'L', 'A', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1000), error));
    EXPECT_NE(error.find("neither a Vorbis nor an Opus"), std::string::npos);
}

TEST(Clip, BrokenWavGivesNoClipAndALogLine) {
    LogCapture log;
    // The caller gets a null clip and no exception; the reason goes to the log together with the
    // clip's name.
    EXPECT_EQ(AudioClip::FromBytes("Click", {'R', 'I', 'F', 'F'}), nullptr);
    EXPECT_TRUE(log.Contains("Audio: cannot read clip 'Click': not a RIFF/WAVE file"));
}

TEST(Clip, OggOfUnknownLengthIsStillAClipAndSaysSo) {
    LogCapture log;
    auto bytes = MakeOgg(VorbisIdHeader(44100, 1), 0);
    bytes.resize(40);  // the header page is cut: no codec header to read
    const auto clip = AudioClip::FromBytes("Theme", bytes);
    // An unreadable WAV gives no clip, but an Ogg file whose length cannot be told is kept: length
    // 0 means unknown here, and the sound data is still there.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_TRUE(clip->hasSoundData());
    EXPECT_TRUE(log.Contains("Audio: length of clip 'Theme' unknown"));
}

TEST(Clip, CreatedClipHasALengthButNoSound) {
    const auto clip = AudioClip::Create("Placeholder", 1.5f);
    EXPECT_EQ(clip->name, "Placeholder");
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    // A length does not imply sound, so code that needs the bytes has to ask hasSoundData.
    EXPECT_FALSE(clip->hasSoundData());
}

TEST(Clip, FileIsKeptByteForByteAndADirectoryIsNoClip) {
    namespace fs = std::filesystem;
    const ScratchDir dir("trio_audio_file_test");
    const fs::path root = dir.Path();
    // With an empty root the paths below would be relative and the files would land in the working
    // directory.
    ASSERT_FALSE(root.empty());
    // A folder named like a sound file: the name fits, but there is nothing to read.
    fs::create_directories(root / "Folder.wav");
    const std::vector<uint8_t> wav = MakeWav({.seconds = 1.5, .tone = true});
    WriteFile((root / "Long.wav").string(), wav);

    const auto clip = AudioClip::FromFile((root / "Long.wav").string());
    // Set up after the good load, so the captured lines belong to the folder alone.
    LogCapture log;
    const auto folder = AudioClip::FromFile((root / "Folder.wav").string());

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Long");
    EXPECT_EQ(clip->data().encoded, wav);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_EQ(folder, nullptr);
    EXPECT_TRUE(log.Contains("Folder.wav"));
}

TEST(Clip, ALongWavKeepsOnlyItsPathWithTheLengthItsFirstBytesAndItsSizeGive) {
    const ScratchDir dir("trio_audio_long_test");
    ASSERT_FALSE(dir.Path().empty());
    const std::vector<uint8_t> long13 = MakeWav({.seconds = 13.0, .rate = 44100});
    // Guards the premise of the test: below this size the clip would be loaded whole and the long
    // cases would show nothing.
    ASSERT_GE(long13.size(), AudioClip::READ_AT_DECODE_BYTES);
    std::vector<uint8_t> cut = long13;  // its data chunk says 13 s, the file holds 12
    // 44,100 samples of 2 bytes are one second, so 12 of the 13 remain.
    cut.resize(cut.size() - 44100 * 2);
    std::vector<uint8_t> oggSized = MakeOgg(VorbisIdHeader(22050, 1), 22050 * 4);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool kept;  // loaded with the clip rather than read at decoding
        double seconds;
    } cases[] = {
        {"a long WAV", long13, false, 13.0},
        {"a long WAV cut short", cut, false, 12.0},
        {"a short WAV", MakeWav({.seconds = 1.5}), true, 1.5},
        {"an Ogg file", oggSized, true, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The Ogg case is written under the .wav name too, so its length has to come from the
        // content and not from the extension.
        const std::string path = dir.File("Clip.wav");
        WriteFile(path, c.bytes);
        const auto clip = AudioClip::FromFile(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4);
        EXPECT_TRUE(clip->hasSoundData());
        // A clip holds either its bytes or the path to read them from, not both.
        EXPECT_EQ(clip->data().encoded.empty(), !c.kept);
        EXPECT_EQ(clip->data().file, c.kept ? "" : path);
        // The size is the same whichever way the clip is kept, so callers need not know which it
        // is.
        EXPECT_EQ(clip->data().soundBytes(), c.bytes.size());
    }
}

TEST(Clip, ResourcesLoadWavAndOggClipsByPathOnceAudioIsInstalled) {
    namespace fs = std::filesystem;
    const ScratchDir dir("trio_audio_clip_test");
    const fs::path root = dir.Path();
    ASSERT_FALSE(root.empty());
    fs::create_directories(root / "Sounds");
    WriteFile((root / "Sounds/Half.wav").string(), MakeWav({.seconds = 0.5}));
    WriteFile((root / "Sounds/Theme.ogg").string(), MakeOgg(VorbisIdHeader(22050, 1), 22050 * 4));
    // Comes before the loads, since Resources can load clips only once audio is installed.
    Audio::Install(Audio::Backend::Silent);
    Resources::SetSearchRoots({root.string()});

    // The path has no extension; the .wav here and the .ogg below are both found from the bare
    // name.
    const auto half = Resources::Load<AudioClip>("Sounds/Half");
    const auto theme = Resources::Load<AudioClip>("Sounds/Theme");
    LogCapture log;
    const auto missing = Resources::Load<AudioClip>("Sounds/Nothing");

    // The roots are shared by the whole program. They are reset before the first ASSERT, which
    // could otherwise leave the test early and pass them on to the next one.
    Resources::SetSearchRoots({});
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->name, "Half");
    EXPECT_FLOAT_EQ(half->length(), 0.5f);
    ASSERT_NE(theme, nullptr);
    EXPECT_FLOAT_EQ(theme->length(), 4.0f);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.Contains("Sounds/Nothing"));
}

}  // namespace
