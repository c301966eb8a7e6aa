// PicturePrefetch: decoding a frame's pictures on worker threads (see PicturePrefetch.h).
#include "platform/render/PicturePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>

#include "platform/engine/Sprite.h"

namespace {

constexpr int MAX_THREADS = 8;

struct Work {
    const std::vector<const Sprite*>& sprites;
    std::atomic<size_t> next{0};
};

int Decode(void* data) {
    Work& work = *static_cast<Work*>(data);
    for (size_t i = work.next++; i < work.sprites.size(); i = work.next++) {
        if (work.sprites[i]) work.sprites[i]->PrefetchPixels();
    }
    return 0;
}

}  // namespace

void PrefetchPictures(const std::vector<const Sprite*>& sprites) {
    size_t pending = 0;
    for (const Sprite* s : sprites)
        pending += s && s->CanPrefetch() ? 1 : 0;
    if (pending < 2) return;
    // SDL_image starts its PNG decoder on the first load; start it here, not on two threads.
    IMG_Init(IMG_INIT_PNG);
    const int cores = std::max(2, SDL_GetCPUCount());
    const int count = static_cast<int>(
        std::min<size_t>({pending, static_cast<size_t>(cores), static_cast<size_t>(MAX_THREADS)}));
    Work work{sprites};
    SDL_Thread* threads[MAX_THREADS] = {};
    // Where threads cannot be made (the browser build) this thread decodes them all.
    for (int i = 1; i < count; ++i)
        threads[i] = SDL_CreateThread(Decode, "picture decode", &work);
    Decode(&work);
    for (SDL_Thread* t : threads) {
        if (t) SDL_WaitThread(t, nullptr);
    }
}
