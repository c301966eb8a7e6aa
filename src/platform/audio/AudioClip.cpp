// AudioClip: loading and the clip's decoded data (see AudioClip.h).
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>  // Mix_FreeChunk for the decoded sound

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClipData.h"
#include "platform/audio/ClipFormat.h"
#include "platform/audio/MixerBackend.h"
#include "platform/engine/Log.h"

AudioClip::Data::~Data() {
    FreeChunk();
}

bool AudioClip::Data::decodesWithoutTheDeviceLock() const {
    // A long WAV keeps only its path (the only files kept that way).
    return !file.empty() || (encoded.size() >= 4 && std::memcmp(encoded.data(), "RIFF", 4) == 0);
}

void AudioClip::Data::FreeChunk() {
    if (chunk && chunkDevice == MixerBackend::openDevice()) {
        // Mix_FreeChunk also stops any channel still playing it, under the mixer's lock.
        Mix_FreeChunk(chunk);
    } else if (chunk) {
        // Its device is closed, so nothing plays it; the mixer is left alone, as another
        // device may be opening on a thread of its own.
        if (chunk->allocated) SDL_free(chunk->abuf);
        SDL_free(chunk);
    }
    chunk = nullptr;
    chunkDevice = -1;
}

AudioClip::AudioClip() : _data(std::make_unique<Data>()) {}
AudioClip::~AudioClip() = default;

bool AudioClip::hasSoundData() const {
    return !_data->encoded.empty() || !_data->file.empty();
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    std::string error;
    const bool ogg = LooksLikeOgg(bytes);
    auto info = ogg ? ReadOggInfo(bytes, error) : ReadWavInfo(bytes, error);
    if (!info && !ogg) {
        Log::Warning("Audio: cannot read clip '" + name + "': " + error);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(name);
    if (info) {
        clip->_length = static_cast<float>(info->lengthSeconds);
        clip->_frequency = info->sampleRate;
        clip->_channels = info->channels;
    } else {
        // The decoder may still play it; only the length (and so isPlaying) is unknown.
        Log::Warning("Audio: length of clip '" + clip->name + "' unknown (" + error +
                     "); it counts as 0 s");
    }
    clip->_data->encoded = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Audio: cannot open clip file '" + file + "'");
        return nullptr;
    }
    // One read of the whole file: copying it a character at a time through stream iterators
    // took most of the start-up of every scene (the music alone is megabytes).
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        Log::Warning("Audio: cannot read clip file '" + file + "': " + error.message());
        return nullptr;
    }
    std::string name = std::filesystem::path(file).stem().string();
    if (size >= READ_AT_DECODE_BYTES) {
        if (auto clip = FromWavHeaders(name, file, in, size)) return clip;
        in.clear();
        in.seekg(0);
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<size_t>(in.gcount()));  // the file may have shrunk meanwhile
    return FromBytes(std::move(name), std::move(bytes));
}

std::shared_ptr<AudioClip> AudioClip::FromWavHeaders(const std::string& name,
                                                     const std::string& file, std::istream& in,
                                                     uint64_t size) {
    std::vector<uint8_t> head(HEADER_BYTES);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    std::string error;
    const auto info = ReadWavInfo(head, error, size);
    // Anything else (an Ogg file, headers past the first bytes, a broken file) is read whole
    // and judged as before.
    if (!info) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = name;
    clip->_length = static_cast<float>(info->lengthSeconds);
    clip->_frequency = info->sampleRate;
    clip->_channels = info->channels;
    clip->_data->file = file;
    clip->_data->fileBytes = size;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(name);
    clip->_length = lengthSeconds > 0 ? lengthSeconds : 0;
    return clip;
}
