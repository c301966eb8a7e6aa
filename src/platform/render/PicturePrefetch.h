// PicturePrefetch: the pictures a frame is about to draw, decoded ahead on worker threads.
//
// A sprite read from a file decodes its pixels on its first draw; the first frame of a scene
// draws dozens of pictures it has never shown, and decoding them one after the other was half
// of the time to the menu's first frame. The canvas and world passes hand the undecoded
// sprites they are about to draw to PrefetchPictures, which decodes them with their quiet
// decoders on a few threads and returns when all are done; the draw then finds their pixels
// ready. Pictures drawn later decode on their first draw as before. Where no thread can be
// made (the browser build) the calling thread decodes them all. Depends on the engine's
// Sprite, SDL2 (threads) and SDL2_image.
#pragma once

#include <vector>

struct Sprite;

/// Decodes ahead every sprite of `sprites` that can be (duplicates are fine), in parallel;
/// returns once all are done. With fewer than two there is nothing to gain: the draw decodes.
void PrefetchPictures(const std::vector<const Sprite*>& sprites);
