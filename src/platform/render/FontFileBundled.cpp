// FontFileBundled: the UI font of the browser build, which has no fontconfig: the build cuts
// the font down to the characters the game uses and packs it at TRIO_BUNDLED_FONT. Test
// programs, which run outside the page, name the file in TRIO_FONT_FILE instead.
#include <cstdlib>
#include <filesystem>

#include "platform/render/Fonts.h"

bool FindFontFile(const std::string& /*pattern*/, std::string& file, int& index) {
    const char* named = std::getenv("TRIO_FONT_FILE");
    file = named && *named ? named : TRIO_BUNDLED_FONT;
    index = 0;
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

void ReleaseFontLookup() {}
