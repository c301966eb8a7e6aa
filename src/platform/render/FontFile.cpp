// FontFile: finding the UI font through fontconfig (the desktop build; see Fonts.h).
#include <fontconfig/fontconfig.h>

#include "platform/render/Fonts.h"

// Resolves a fontconfig pattern to the closest installed font's file and face index, leaving both
// outputs untouched when it returns false.
bool FindFontFile(const std::string& pattern, std::string& file, int& index) {
    if (!FcInit()) return false;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return false;
    // FcFontMatch expects a pattern already completed by the configuration's rules and the
    // defaults, so both substitutions come first.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    bool found = false;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // The path belongs to match, so it is copied before match is destroyed.
            file = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return found;
}

void ReleaseFontLookup() {
    FcFini();  // fontconfig's caches
}
