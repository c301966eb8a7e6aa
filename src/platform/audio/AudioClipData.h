// AudioClipData: what an AudioClip holds for the back ends (internal to platform/audio).
//
// The decoded chunk is tied to the device it was decoded for (SDL_mixer converts to the
// device's format): `chunkDevice` names that device opening, and a clip played after the
// mixer reopened is decoded again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

struct Mix_Chunk;

struct AudioClip::Data {
    std::vector<uint8_t> encoded;  // the WAV or OGG file as loaded
    Mix_Chunk* chunk = nullptr;    // decoded by the mixer back end, freed with the clip
    int chunkDevice = -1;          // the mixer device opening the chunk was decoded for
    bool decodeFailed = false;     // logged once; the clip then plays silently

    ~Data();
    /// Frees the decoded sound (the next play on the mixer decodes again).
    void FreeChunk();
};
