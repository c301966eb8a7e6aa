// PageProbe: what the page's own tests ask the running game in a browser — where an object is
// on screen, a stored value and the active scene — answered as JSON text the caller frees.
// The browser build's counterpart of the driver's expect-* commands.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/DriverUi.h"
#include "app/ObjectPath.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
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

}  // namespace

/// {"x":..,"y":..,"width":..,"height":..,"active":..}: the object's centre in drawable pixels
/// (origin bottom left) and the screen's size; "null" when no such object is on screen.
extern "C" EMSCRIPTEN_KEEPALIVE char* trio_probe_centre(const char* path) {
    GameObject* object = FindByPath(path ? path : "");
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
