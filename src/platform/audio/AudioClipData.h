// AudioClipData: what an AudioClip holds for the back ends (internal to platform/audio).
//
// A WAV of READ_AT_DECODE_BYTES or more (music) is not loaded with the clip: its length comes
// from its first bytes, and the decoder reads the file itself (on a thread of its own).
// The decoded chunk is tied to the device it was decoded for (SDL_mixer converts to the
// device's format): `chunkDevice` names that device opening, and a clip played after the
// mixer reopened is decoded again. A chunk of a device that is closed is freed without the
// mixer, which may be opening the next device on a thread of its own meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

struct Mix_Chunk;

struct AudioClip::Data {
    std::vector<uint8_t> encoded;  // the WAV or OGG file as loaded (empty when read at decoding)
    std::string file;              // a long WAV is not loaded: the decoder reads it from here
    uint64_t fileBytes = 0;        // the size of that file when it was found
    Mix_Chunk* chunk = nullptr;    // decoded by the mixer back end, freed with the clip
    int chunkDevice = -1;          // the mixer device opening the chunk was decoded for
    bool decodeFailed = false;     // logged once; the clip then plays silently

    ~Data();
    /// Frees the decoded sound (the next play on the mixer decodes again).
    void FreeChunk();
    /// The bytes of sound to decode, loaded or in the file.
    uint64_t soundBytes() const { return encoded.empty() ? fileBytes : encoded.size(); }
    /// Whether SDL_mixer decodes it without holding the sound device's lock: a WAV. Other
    /// files go through its music decoders under that lock, so a decode on another thread
    /// would stall every mixer call of the game (and the sound) until it is done.
    bool decodesWithoutTheDeviceLock() const;
};
