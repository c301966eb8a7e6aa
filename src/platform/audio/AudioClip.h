// AudioClip: one sound the game can play (a click, a hit, a music loop).
//
// A clip keeps the encoded file (WAV or OGG) and knows its length from the file's headers,
// so lengths are right on the silent back end too. A WAV file of READ_AT_DECODE_BYTES or
// more (music) is not read with the clip, only its headers: the mixer reads it when it
// decodes it, so a scene's load does not copy megabytes it may never play. The mixer back end
// decodes the file the first time it plays the clip (SDL_mixer decodes only once a device is open)
// and keeps the decoded sound inside the clip; no SDL type shows in this header. Loaded by path
// through Resources once Audio::Install has run:
//   auto click = Resources::Load<AudioClip>("Sounds/Click");   // Sounds/Click.wav or .ogg
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    struct Data;  // encoded bytes and the mixer's decoded sound (AudioClipData.h)

    static constexpr uint64_t READ_AT_DECODE_BYTES = uint64_t{1} << 20;
    /// How much of a long WAV is read for its headers.
    static constexpr size_t HEADER_BYTES = 64 * 1024;

    /// A clip from the bytes of a WAV or OGG file; null (logged) when they cannot be read.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes);
    /// A clip from a file; its name is the file name without extension. Null (logged) on
    /// failure. A long WAV keeps only its path (see above).
    static std::shared_ptr<AudioClip> FromFile(const std::string& file);
    /// A clip without sound of the given length in seconds: it plays silently (tests,
    /// placeholders for sounds that are not made yet).
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;

    /// Length in seconds (0 when the file did not say; such a clip ends as soon as it starts).
    float length() const { return _length; }
    /// Frames per second of the file (0 for a clip without sound).
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    /// Whether there is sound to decode (false for Create clips).
    bool hasSoundData() const;

    /// Internal: the back ends' view of the sound.
    Data& data() const { return *_data; }

private:
    AudioClip();
    /// A clip of a long WAV from its first bytes, or null when they do not say what it is.
    static std::shared_ptr<AudioClip> FromWavHeaders(const std::string& name,
                                                     const std::string& file, std::istream& in,
                                                     uint64_t size);

    std::unique_ptr<Data> _data;
    float _length = 0;  // seconds
    int _frequency = 0;
    int _channels = 0;
};
