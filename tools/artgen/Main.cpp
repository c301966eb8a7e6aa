// trio_artgen: draws every sprite and synthesises every clip the games load, into the
// build's assets folder, laid out by resource path.
//
// Usage: trio_artgen <assets folder> [domain ...]. With no domain names every domain runs;
// naming some runs only those (handy while drawing), and then the manifest is left alone.
// Each art domain is one file pair with one Generate function, listed in DOMAINS below;
// domains run on their own threads, so a domain must only share state through Output.
// No window or video driver is needed: pictures are plain surfaces saved with SDL2_image.
// Exits with 1 when any file failed to write, so a broken generator fails the build.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "AppArt.h"
#include "Emoji.h"
#include "LootArt.h"
#include "MenuArt.h"
#include "MiningArt.h"
#include "Output.h"
#include "RaidArt.h"
#include "ShellArt.h"
#include "ShellFigures.h"
#include "ShellMusic.h"
#include "ShellSounds.h"
#include "Text.h"
#include "UiKit.h"
#include "UpgradeArt.h"
#include "UpgradeStageArt.h"

namespace {

struct Domain {
    const char* name;
    void (*generate)(Output&);
};

// A new art domain adds its file pair to CMakeLists.txt and one line here.
constexpr Domain DOMAINS[] = {
    {"UiKit", GenerateUiKit},
    {"ShellArt", GenerateShellArt},
    {"ShellFigures", GenerateShellFigures},
    {"ShellSounds", GenerateShellSounds},
    {"ShellMusic", GenerateShellMusic},
    {"MenuArt", GenerateMenuArt},
    {"MiningArt", GenerateMiningArt},
    {"RaidArt", GenerateRaidArt},
    {"UpgradeArt", GenerateUpgradeArt},
    {"LootArt", GenerateLootArt},
    {"UpgradeStageArt", GenerateUpgradeStageArt},
    {"AppArt", GenerateAppArt},
};

bool Wanted(const Domain& domain, int argc, char** argv) {
    if (argc <= 2) return true;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], domain.name) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: trio_artgen <assets folder> [domain ...]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    IMG_Init(IMG_INIT_PNG);
    Output output(argv[1]);
    std::vector<std::thread> workers;
    for (const Domain& domain : DOMAINS) {
        if (Wanted(domain, argc, argv)) workers.emplace_back(domain.generate, std::ref(output));
    }
    for (std::thread& worker : workers)
        worker.join();
    ShutdownEmoji();
    ShutdownText();
    IMG_Quit();

    // A failed run leaves the earlier manifest alone, so nothing it listed is removed.
    const bool everything = argc <= 2;
    if (!output.Ok()) {
        std::fprintf(stderr, "artgen: error: some files could not be written\n");
        return 1;
    }
    if (everything && !output.WriteManifest()) return 1;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::printf("artgen: %zu files in %s (%lld ms)\n", output.Files().size(), argv[1],
                static_cast<long long>(elapsed.count()));
    return 0;
}
