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
#include <optional>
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

/// "UI/Weapon.png" has its physics outlines at "UI/Weapon.physics.json".
std::string FindPhysicsSidecar(const std::string& file) {
    std::filesystem::path sidecar = file;
    sidecar.replace_extension(".physics.json");
    std::error_code ec;
    return std::filesystem::is_regular_file(sidecar, ec) ? sidecar.string() : "";
}

/// One outline's points in pixels, or none when any point is not two finite numbers.
std::optional<std::vector<Vector2>> PixelOutline(const nlohmann::json& points) {
    if (!points.is_array() || points.size() < 3) return std::nullopt;
    std::vector<Vector2> out;
    for (const auto& point : points) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() ||
            !point[1].is_number())
            return std::nullopt;
        const float x = point[0].get<float>();
        const float y = point[1].get<float>();
        if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
        out.push_back({x, y});
    }
    return out;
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

struct PictureSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

struct DecodedPicture {
    PictureSize size;
    PixelBuffer pixels;
};

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

/// The size a PNG file's header gives (its first chunk, IHDR), read without decoding; none
/// when the file does not open or does not start as a PNG with a size the format allows.
std::optional<PictureSize> PngHeaderSize(const std::string& file) {
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr uint32_t MAX_SIDE = 0x7FFFFFFF;  // the format's limit, and an int's
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (std::memcmp(head, SIGNATURE, sizeof SIGNATURE) != 0) return std::nullopt;
    if (BigEndian32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    const uint32_t width = BigEndian32(head + 16);
    const uint32_t height = BigEndian32(head + 20);
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

/// A picture file decoded to RGBA rows, top to bottom; none when it cannot be read, with the
/// reason in `error` when it is given (nothing is logged: this may run on a worker thread).
std::optional<DecodedPicture> DecodeQuietly(const std::string& file, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        if (error) *error = "Sprite: cannot read " + file + ": " + IMG_GetError();
        return std::nullopt;
    }
    // Pictures with alpha mostly load as RGBA already; only the others need converting.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        if (error) *error = "Sprite: cannot convert " + file + ": " + SDL_GetError();
        return std::nullopt;
    }
    // Rows are appended rather than copied over zeroes: a background is megabytes.
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    auto pixels = std::make_shared<std::vector<uint8_t>>();
    pixels->reserve(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* from = static_cast<const uint8_t*>(rgba->pixels) +
                           static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
        pixels->insert(pixels->end(), from, from + row);
    }
    SDL_UnlockSurface(rgba);
    DecodedPicture picture{{rgba->w, rgba->h}, std::move(pixels)};
    SDL_FreeSurface(rgba);
    return picture;
}

/// A picture file decoded to RGBA rows, top to bottom; none (logged) when it cannot be read.
std::optional<DecodedPicture> DecodePicture(const std::string& file) {
    std::string error;
    std::optional<DecodedPicture> picture = DecodeQuietly(file, &error);
    if (!picture) Log::Error(error);
    return picture;
}

/// DecodeAtSize without a log line: null for a picture that cannot be decoded or changed its
/// size (the logging decoder then runs on the main thread and says why).
PixelBuffer DecodeAtSizeQuietly(const std::string& file, PictureSize size) {
    std::optional<DecodedPicture> picture = DecodeQuietly(file, nullptr);
    if (!picture || picture->size.width != size.width || picture->size.height != size.height)
        return nullptr;
    return std::move(picture->pixels);
}

/// The pixels of a picture whose size was read from its header at load; null (logged) when
/// it cannot be decoded now or no longer has that size (the file changed since), because
/// the layout and the 9-slice borders were made for the size first read.
PixelBuffer DecodeAtSize(const std::string& file, PictureSize size) {
    std::optional<DecodedPicture> picture = DecodePicture(file);
    if (!picture) return nullptr;
    if (picture->size.width != size.width || picture->size.height != size.height) {
        Log::Error("Sprite: cannot read " + file + ": it is " +
                   std::to_string(picture->size.width) + "x" +
                   std::to_string(picture->size.height) + " now, not " +
                   std::to_string(size.width) + "x" + std::to_string(size.height));
        return nullptr;
    }
    return std::move(picture->pixels);
}

}  // namespace

void RenderResources::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Resources::RegisterLoader<Sprite>(
        {".png"}, [](const std::string& file, const std::string& path) {
            auto sprite = LoadSpriteFile(file, std::filesystem::path(path).filename().string());
            if (sprite) sprite->assetPath = path;
            return sprite;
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

bool RenderResources::ApplyPhysicsJson(const std::string& text, Sprite& sprite,
                                       const std::string& file) {
    sprite.physicsShapes.clear();
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const auto shapes = j.is_object() ? j.find("shapes") : j.end();
    if (j.is_discarded() || !j.is_object() || shapes == j.end() || !shapes->is_array()) {
        Log::Warning("Sprite: ignoring malformed physics file " + file);
        return false;
    }
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
    const float originX = sprite.pivot.x * static_cast<float>(sprite.width);
    const float originY = sprite.pivot.y * static_cast<float>(sprite.height);
    std::vector<std::vector<Vector2>> outlines;
    for (const auto& shape : *shapes) {
        std::optional<std::vector<Vector2>> pixels = PixelOutline(shape);
        if (!pixels) {
            Log::Warning("Sprite: ignoring malformed physics file " + file +
                         " (an outline needs three or more [x, y] points)");
            return false;
        }
        std::vector<Vector2> local;
        for (const Vector2 p : *pixels) {
            local.push_back(
                {(p.x - originX) / ppu, (static_cast<float>(sprite.height) - p.y - originY) / ppu});
        }
        outlines.push_back(std::move(local));
    }
    sprite.physicsShapes = std::move(outlines);
    return true;
}

std::shared_ptr<Sprite> RenderResources::LoadSpriteFile(const std::string& file,
                                                        const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    if (const std::optional<PictureSize> size = PngHeaderSize(file)) {
        sprite->width = size->width;
        sprite->height = size->height;
        sprite->SetPixelDecoder([file, size = *size] { return DecodeAtSize(file, size); },
                                [file, size = *size] { return DecodeAtSizeQuietly(file, size); });
    } else {
        // No PNG header to read the size from: decode now, so that a file that is no picture
        // answers null at once (SDL_image also reads other formats by their content).
        std::optional<DecodedPicture> picture = DecodePicture(file);
        if (!picture) return nullptr;
        sprite->width = picture->size.width;
        sprite->height = picture->size.height;
        sprite->SetPixels(std::move(picture->pixels));
    }
    const std::string sidecar = FindSidecar(file);
    std::string text;
    if (!sidecar.empty()) {
        if (ReadFile(sidecar, text)) {
            ApplySliceJson(text, *sprite, sidecar);
        } else {
            Log::Warning("Sprite: cannot read slice file " + sidecar);
        }
    }
    // After the slice file: the outlines are measured from the pivot it may set.
    const std::string physics = FindPhysicsSidecar(file);
    if (!physics.empty()) {
        if (ReadFile(physics, text)) {
            ApplyPhysicsJson(text, *sprite, physics);
        } else {
            Log::Warning("Sprite: cannot read physics file " + physics);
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
    sprite->SetPixels(std::move(pixels));
    return sprite;
}
