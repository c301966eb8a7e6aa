// ClipFormat: reads what a sound file says about itself (length, rate, channels) without
// decoding it.
//
// Clip lengths must be known on the silent back end, where nothing can decode (SDL_mixer
// only decodes once an audio device is open). WAV lengths come from the "fmt " and "data"
// chunks; Ogg Vorbis and Opus lengths from the last page's granule position and the rate in
// the first packet. Pure functions over bytes; no SDL.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

/// What a sound file's headers tell about its sound.
struct ClipFormatInfo {
    double lengthSeconds = 0;
    int sampleRate = 0;  // frames per second
    int channels = 0;
};

/// Reads a RIFF/WAVE file's headers; none (with the reason in `error`) when they are broken.
/// `bytes` may be only the start of the file if `fileSize` says how long the whole is (0: the
/// bytes are the whole file); the headers up to the data chunk must be in them.
std::optional<ClipFormatInfo> ReadWavInfo(std::span<const uint8_t> bytes, std::string& error,
                                          uint64_t fileSize = 0);
/// Reads an Ogg Vorbis or Opus file's length; none (with the reason in `error`) if it cannot.
std::optional<ClipFormatInfo> ReadOggInfo(std::span<const uint8_t> bytes, std::string& error);
/// True when the bytes start like an Ogg stream ("OggS").
bool LooksLikeOgg(std::span<const uint8_t> bytes);
