// RenderResources: PNG sprites with their 9-slice sidecars (see RenderResources.h).
#include "platform/render/RenderResources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

/// "UI/Panel.png" has its sidecar at "UI/Panel.slice.json" (also accepted: "Panel.png.slice.json").
std::string FindSidecar(const std::string& file) {
    std::filesystem::path stem = file;
    stem.replace_extension(".slice.json");
    std::error_code ec;
    if (std::filesystem::is_regular_file(stem, ec)) return stem.string();
    const std::string whole = file + ".slice.json";
    if (std::filesystem::is_regular_file(whole, ec)) return whole;
    return "";
}

/// A non-negative number field, or the fallback when missing or of the wrong type.
float NumberField(const nlohmann::json& j, const char* key, float fallback, bool allowNegative) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    const float v = it->get<float>();
    return (v < 0 && !allowNegative) || !std::isfinite(v) ? fallback : v;
}

/// Scales two opposite borders down together when they add up to more than the extent.
void ShrinkToFit(float& a, float& b, float extent) {
    if (a + b <= extent || a + b <= 0) return;
    const float s = std::max(0.0f, extent) / (a + b);
    a *= s;
    b *= s;
}

}  // namespace

void RenderResources::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Resources::RegisterLoader<Sprite>(
        {".png"}, [](const std::string& file, const std::string& path) {
            return LoadSpriteFile(file, std::filesystem::path(path).filename().string());
        });
}

bool RenderResources::ApplySliceJson(const std::string& text, Sprite& sprite,
                                     const std::string& file) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("Sprite: ignoring malformed slice file " + file);
        return false;
    }
    // Borders larger than the picture would fold the slices over each other.
    sprite.borderLeft =
        std::min(NumberField(j, "left", 0, false), static_cast<float>(sprite.width));
    sprite.borderRight =
        std::min(NumberField(j, "right", 0, false), static_cast<float>(sprite.width));
    sprite.borderTop = std::min(NumberField(j, "top", 0, false), static_cast<float>(sprite.height));
    sprite.borderBottom =
        std::min(NumberField(j, "bottom", 0, false), static_cast<float>(sprite.height));
    // Borders that each fit but overlap shrink together: the middle slice would have a
    // negative size and leave a hole in every stretched image.
    ShrinkToFit(sprite.borderLeft, sprite.borderRight, static_cast<float>(sprite.width));
    ShrinkToFit(sprite.borderBottom, sprite.borderTop, static_cast<float>(sprite.height));
    const float ppu = NumberField(j, "ppu", sprite.pixelsPerUnit, false);
    if (ppu > 0) sprite.pixelsPerUnit = ppu;
    sprite.pivot.x = NumberField(j, "pivotX", sprite.pivot.x, true);
    sprite.pivot.y = NumberField(j, "pivotY", sprite.pivot.y, true);
    return true;
}

std::shared_ptr<Sprite> RenderResources::LoadSpriteFile(const std::string& file,
                                                        const std::string& name) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Error("Sprite: cannot read " + file + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Sprite: cannot convert " + file + ": " + SDL_GetError());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    auto pixels =
        std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            pixels->data() + static_cast<size_t>(y) * rgba->w * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    sprite->pixels = std::move(pixels);
    const std::string sidecar = FindSidecar(file);
    std::string text;
    if (!sidecar.empty()) {
        if (ReadFile(sidecar, text)) {
            ApplySliceJson(text, *sprite, sidecar);
        } else {
            Log::Warning("Sprite: cannot read slice file " + sidecar);
        }
    }
    return sprite;
}

std::shared_ptr<Sprite> RenderResources::SolidSprite(const std::string& name, int width, int height,
                                                     Color color) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = std::max(width, 1);
    sprite->height = std::max(height, 1);
    auto pixels = std::make_shared<std::vector<uint8_t>>();
    const auto ch = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (int i = 0; i < sprite->width * sprite->height; ++i) {
        pixels->insert(pixels->end(), {ch(color.r), ch(color.g), ch(color.b), ch(color.a)});
    }
    sprite->pixels = std::move(pixels);
    return sprite;
}
