// BareWindow: the least a program showing a window does, to time trio's start against: SDL's
// video, a window of 1280x720 and a renderer (the same choice trio makes: software unless
// asked otherwise), one cleared frame presented (then "shown" on stderr), then quit.
//   bench_bare_window [software|accelerated]
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool accelerated = argc > 1 && std::strcmp(argv[1], "accelerated") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          1280, 720, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 30, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "shown\n");  // the first frame is on screen
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
