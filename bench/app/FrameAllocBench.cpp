// FrameAllocBench: heap allocations per frame in steady state, counted by a replaced malloc
// (operator new goes to it too, and so do SDL and its libraries) while trio runs a scene
// headless exactly as the program does, or drawn: TRIO_ALLOC_DRAWN=1920x1080 (without a
// display: every frame is drawn by the software renderer into an offscreen target that size).
//
//   bench_frame_allocs menu|mining|digging|raid|crafting|breaking [FRAMES]
//
// "menu": the menu at rest; "mining": the mining game at rest; "digging": the mining game
// while the attack stick is held down (one attack every swing); "raid": the campus raid in a
// fight that never ends (the arena of bench/raid/RaidArena.h: 30 enemies chasing and hitting
// the player, 10 allies hunting them, 50 bullets in flight); "crafting": the crafting game
// with the hero swinging at the stone block (hits that do not break it); "breaking": the same
// at the soft clay block, which breaks at almost every swing (drops paid into the backpack
// and saved, the block refilled). The first 120 frames (the scene's start, first layouts,
// first pictures, pools filling) are not counted; then FRAMES frames (default 300) are, from
// the start of Engine::RunFrame to its end. What a scenario's stage does between frames (the
// raid's turret, placing the hero) is not counted. The raid's warm-up is longer (see
// RaidArena::SETTLING_FRAMES). Prints one line:
//   "<scene>: <N> allocations per frame (<total> in <frames> frames), <B> bytes per frame;
//   <C> new pooled copies" (copies the pool made in the counted frames because a queue was
//   empty: a pool still growing, as the raid's hit numbers do while the fight grows fiercer,
//   is not steady state, and each copy is a dozen allocations or so).
// TRIO_ALLOC_TRACE=N prints the call stacks of the first N counted allocations on stderr
// (link with -rdynamic, or read them with addr2line), to find where they come from;
// TRIO_ALLOC_TRACE_SKIP=M passes the first M counted allocations first (the later frames).
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include <SDL.h>

#include <chrono>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "raid/RaidArena.h"  // bench/raid
#include "shell/PoolManager.h"
#include "upgrade/GameManager.h"
#include "upgrade/PlayerController.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<unsigned long long> g_allocations{0};
long g_traces = 0;                    // stacks still to print
long g_traceSkip = 0;                 // counted allocations to pass before printing stacks
thread_local bool g_tracing = false;  // backtrace() may allocate itself

void Trace() {
    if (g_traces <= 0 || g_tracing) return;
    if (g_traceSkip > 0) {
        --g_traceSkip;
        return;
    }
    --g_traces;
    g_tracing = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char separator[] = "----\n";
    (void)!write(2, separator, sizeof separator - 1);
    backtrace_symbols_fd(frames, depth, 2);
    g_tracing = false;
}

std::atomic<unsigned long long> g_bytes{0};

void Count(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed) && !g_tracing) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        g_bytes.fetch_add(size, std::memory_order_relaxed);
        Trace();
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns malloc: only operator new is counted.
constexpr bool COUNT_IN_NEW = true;
#else
constexpr bool COUNT_IN_NEW = false;
#endif

void* Allocate(std::size_t size) {
    if (COUNT_IN_NEW) Count(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)

// glibc's own entry points: every malloc of the process (SDL's too) comes through these.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    Count(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Count(n * size);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    Count(size);
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count(size);
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : 12;
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}
}
#endif

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int WARM_UP_FRAMES = 120;

/// What a scenario does before each frame, uncounted: frame is the number of the frame about
/// to run (1 is the first).
using Stage = void (*)(int frame);

void NoStage(int) {}

std::unique_ptr<RaidArena::Turret> g_turret;  // holds the bullet's template while the app runs

/// The raid's fight goes on: every fighter endless, the turret's bullets topped up.
void RaidStage(int) {
    if (!g_turret) g_turret = std::make_unique<RaidArena::Turret>();
    RaidArena::MakeFightEndless();
    g_turret->TopUp();
}

/// Stands the hero just left of the block `name`, once the scene is up.
void StandBefore(const char* name, int frame) {
    if (frame != 2) return;
    auto* manager = WeaponUpgrade::GameManager::Instance();
    GameObject* block = GameObject::Find(name);
    if (!manager || !manager->playerController || !block) return;
    const Vector3 at = block->transform().position();
    manager->playerController->transform().SetPosition({at.x - 1.15f, 0.02f, 0});
}
void StoneBlockStage(int frame) {
    StandBefore("StoneBlock", frame);
}
void SoftClayStage(int frame) {
    StandBefore("SoftClayBlock", frame);
}

struct Scenario {
    const char* name;
    const char* scene;
    const char* script;  // what the driver does once the scene runs
    Stage stage = NoStage;
    bool arena = false;  // the raid's level is the arena
    int warmUp = WARM_UP_FRAMES;
};

// The swing key goes down after the hero has landed before the block.
constexpr const char* SWINGING =
    "expect-scene WeaponUpgrade\nframes 30\nkey j down\nadvance 20\nquit\n";

constexpr Scenario SCENARIOS[] = {
    {"menu", "Main", "advance 20\nexpect-scene Main\nquit\n"},
    {"mining", "KovaniGame", "advance 20\nexpect-scene KovaniGame\nquit\n"},
    {"digging", "KovaniGame",
     "advance 1\ntouch-at 1 down AttackJoystick\ntouch-at 1 move AttackJoystick 0 -110\n"
     "advance 20\nquit\n"},
    {"raid", "Game", "expect-scene Game\nadvance 50\nexpect-scene Game\nquit\n", RaidStage, true,
     RaidArena::SETTLING_FRAMES},
    {"crafting", "WeaponUpgrade", SWINGING, StoneBlockStage},
    {"breaking", "WeaponUpgrade", SWINGING, SoftClayStage},
};

/// A copy of the data folder whose raid level is the arena.
std::string ArenaData(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path data = dir / "arena_data";
    fs::remove_all(data);
    fs::copy(TRIO_DATA_DIR, data, fs::copy_options::recursive);
    RaidArena::WriteMap(data);
    return data.string();
}

}  // namespace

/// Milliseconds of the median of `frames` frames that only clear a software target of w x h
/// pixels and copy one opaque picture of its size onto it: the least a drawn frame costs.
double FloorMs(int w, int h, int frames) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* picture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STATIC, w, h)
                                    : nullptr;
    std::vector<double> ms;
    if (picture) {
        std::vector<Uint32> pixels(static_cast<size_t>(w) * h, 0xFF336699u);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    if (picture) SDL_DestroyTexture(picture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (ms.empty()) return 0;
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
}

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "menu";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
    const Scenario* scenario = nullptr;
    for (const Scenario& s : SCENARIOS) {
        if (which == s.name) scenario = &s;
    }
    if (!scenario || frames <= 0 || frames > 1000) {
        std::fprintf(stderr,
                     "usage: bench_frame_allocs menu|mining|digging|raid|crafting|breaking "
                     "[FRAMES<=1000]\n");
        return 2;
    }
    const auto dir = std::filesystem::temp_directory_path() / "trio_frame_allocs";
    std::filesystem::create_directories(dir);
    const auto script = dir / (which + ".script");
    std::ofstream(script) << scenario->script;
    const auto prefs = dir / (which + ".sqlite");
    std::filesystem::remove(prefs);

    if (const char* traces = std::getenv("TRIO_ALLOC_TRACE")) g_traces = std::atol(traces);
    if (const char* skip = std::getenv("TRIO_ALLOC_TRACE_SKIP")) g_traceSkip = std::atol(skip);
    int frame = 0, counted = 0;
    uint64_t copiesBefore = 0, copiesAfter = 0;  // the pool's copies made, around the count
    std::vector<double> drawMs;                  // of the counted frames
    drawMs.reserve(static_cast<size_t>(frames) + 1);
    Engine::AddHook(FramePhase::BeforeFrame, [&] {
        ++frame;
        const bool counting = g_counting.exchange(false);
        scenario->stage(frame);
        g_counting = counting || frame == scenario->warmUp + 1;
        if (frame == scenario->warmUp + 1) copiesBefore = PoolManager::Instance().copiesMade();
        if (g_counting) ++counted;
    });
    Engine::AddHook(
        FramePhase::AfterFrame,
        [&] {
            if (g_counting) drawMs.push_back(Engine::lastFrameTimes().drawMs);
            if (frame == scenario->warmUp + frames) {
                g_counting = false;
                copiesAfter = PoolManager::Instance().copiesMade();
            }
        },
        1000);

    AppOptions options;
    options.headless = true;
    if (const char* drawn = std::getenv("TRIO_ALLOC_DRAWN")) {
        options.offscreenSize = drawn;
    }
    options.seed = 1;
    options.scene = scenario->scene;
    options.script = script.string();
    options.prefs = prefs.string();
    if (scenario->arena) options.data = ArenaData(dir);
    Log::SetEchoToStderr(false);
    const int status = App(options).Run();
    if (!options.offscreenSize.empty()) {
        // The drawn frame beside the floor of the same size, measured right after it.
        int w = 0, h = 0;
        if (std::sscanf(options.offscreenSize.c_str(), "%dx%d", &w, &h) == 2 && !drawMs.empty()) {
            std::nth_element(drawMs.begin(), drawMs.begin() + drawMs.size() / 2, drawMs.end());
            const double draw = drawMs[drawMs.size() / 2], floor = FloorMs(w, h, frames);
            std::printf("%s at %dx%d: drawing %.3f ms a frame, floor %.3f ms (%.2fx)\n",
                        scenario->name, w, h, draw, floor, floor > 0 ? draw / floor : 0.0);
        }
    }
    g_turret.reset();
    const unsigned long long total = g_allocations.load();
    const double perFrame = 1.0 / std::max(counted, 1);
    std::printf(
        "%s: %.2f allocations per frame (%llu in %d frames), %.0f bytes per frame; "
        "%llu new pooled copies\n",
        scenario->name, static_cast<double>(total) * perFrame, total, counted,
        static_cast<double>(g_bytes.load()) * perFrame,
        static_cast<unsigned long long>(copiesAfter - copiesBefore));
    if (counted < frames) {
        std::fprintf(stderr, "bench_frame_allocs: the script ended after %d of %d frames\n",
                     counted, frames);
        return 1;
    }
    return status;
}
