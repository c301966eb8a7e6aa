// PageProbe: what the page's own tests ask the running game in a browser — where an object is
// on screen, a stored value, the active scene, the text an object shows and how many of its
// children are active — answered as JSON text the caller frees.
// The browser build's counterpart of the driver's expect-* commands.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/DriverUi.h"
#include "app/ObjectPath.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/store/Prefs.h"

namespace {

char* Answer(const std::string& json) {
    char* text = static_cast<char*>(std::malloc(json.size() + 1));
    if (text) std::memcpy(text, json.c_str(), json.size() + 1);
    return text;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

/// The first active object the path names, else the first of any: a pool keeps inactive
/// copies of a panel ahead of the one on screen, and the page asks where the shown one is.
GameObject* FindShownByPath(std::string_view path) {
    std::string shown(path);
    if (!shown.ends_with("~active")) shown += "~active";
    if (GameObject* object = FindByPath(shown)) return object;
    return FindByPath(path);
}

}  // namespace

/// {"x":..,"y":..,"width":..,"height":..,"active":..}: the centre in drawable pixels (origin
/// bottom left) of the first active object the path names (else the first of any) and the
/// screen's size; "null" when no such object is on screen.
extern "C" EMSCRIPTEN_KEEPALIVE char* trio_probe_centre(const char* path) {
    GameObject* object = FindShownByPath(path ? path : "");
    if (!object) return Answer("null");
    const auto centre = DriverUi::ScreenCentreOf(*object);
    if (!centre) return Answer("null");
    return Answer("{\"x\":" + std::to_string(centre->x) + ",\"y\":" + std::to_string(centre->y) +
                  ",\"width\":" + std::to_string(Screen::width()) +
                  ",\"height\":" + std::to_string(Screen::height()) +
                  ",\"active\":" + (object->activeInHierarchy() ? "true" : "false") + "}");
}

/// {"x":..,"y":..}: the object's position in the world, or "null" when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE char* trio_probe_position(const char* path) {
    GameObject* object = FindByPath(path ? path : "");
    if (!object) return Answer("null");
    const Vector3 position = object->transform().position();
    return Answer("{\"x\":" + std::to_string(position.x) + ",\"y\":" + std::to_string(position.y) +
                  "}");
}

/// The stored value's text, or null when the key is absent.
extern "C" EMSCRIPTEN_KEEPALIVE char* trio_probe_pref(const char* key) {
    const auto text = Prefs::GetText(key ? key : "");
    return Answer(text ? Quoted(*text) : "null");
}

extern "C" EMSCRIPTEN_KEEPALIVE char* trio_probe_scene() {
    return Answer(Quoted(SceneManager::ActiveSceneName()));
}

/// The text the object shows (its Text or its first Text child; the first active object the
/// path names, else the first of any), or null.
extern "C" EMSCRIPTEN_KEEPALIVE char* trio_probe_text(const char* path) {
    GameObject* object = FindShownByPath(path ? path : "");
    const auto text = object ? DriverUi::TextOf(*object) : std::nullopt;
    return Answer(text ? Quoted(*text) : "null");
}

/// How many of the object's children are active (a pool's objects in use), or null.
extern "C" EMSCRIPTEN_KEEPALIVE char* trio_probe_count(const char* path) {
    GameObject* object = FindByPath(path ? path : "");
    if (!object) return Answer("null");
    int active = 0;
    for (const auto& child : object->children()) {
        if (child->activeSelf() && !child->isDestroyPending()) ++active;
    }
    return Answer(std::to_string(active));
}
