// Driver: runs an automation script's commands against the game (see Driver.h).
#include "app/Driver.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/DriverUi.h"
#include "app/ObjectPath.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Probes.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "platform/store/Prefs.h"

namespace {

std::optional<double> ParseNumber(const std::string& text) {
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<int> ParseInt(const std::string& text) {
    const auto v = ParseNumber(text);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) return std::nullopt;
    return static_cast<int>(*v);
}

int ActiveChildCount(const GameObject& object) {
    int n = 0;
    for (const auto& child : object.children()) {
        if (child->activeSelf() && !child->isDestroyPending()) ++n;
    }
    return n;
}

// Writes text to a file, replacing it; false if it cannot be written.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

Driver::Driver(Script script, DriverHost host, std::ostream& errors)
    : _script(std::move(script)), _host(std::move(host)), _errors(errors) {}

void Driver::Fail(const ScriptCommand& command, const std::string& expected,
                  const std::string& found) {
    ++_result.failed;
    _errors << "FAIL line " << command.line << ": " << expected << " / " << found << std::endl;
}

bool Driver::Expect(const ScriptCommand& command, bool ok, const std::string& expected,
                    const std::string& found) {
    if (ok) {
        Pass();
    } else {
        Fail(command, expected, found);
    }
    return ok;
}

void Driver::ApplyLeadingPrefs() {
    // Every store line before the first command that runs frames counts, even with an
    // expectation or a dump between them; the other lines still run after the start.
    _appliedEarly.assign(_script.commands.size(), false);
    for (size_t i = _next; i < _script.commands.size(); ++i) {
        const ScriptCommand& command = _script.commands[i];
        if (CommandRunsFrames(command.name)) break;
        if (command.name != "set-pref" && command.name != "delete-pref") continue;
        Execute(command);
        _appliedEarly[i] = true;
    }
}

DriverResult Driver::Run() {
    for (; _next < _script.commands.size() && !_quit; ++_next) {
        if (_next < _appliedEarly.size() && _appliedEarly[_next]) continue;
        Execute(_script.commands[_next]);
        if (_host.quitRequested && _host.quitRequested()) {
            _errors << "the window was closed before the script ended" << std::endl;
            break;
        }
    }
    _result.reachedEnd = _quit || _next >= _script.commands.size();
    _errors << _result.passed << " passed, " << _result.failed << " failed" << std::endl;
    return _result;
}

bool Driver::Advance(double seconds) {
    const double end = _host.realTime() + seconds - 1e-9;
    while (_host.realTime() < end) {
        _host.runFrame();
        if (_host.quitRequested && _host.quitRequested()) return false;
    }
    return true;
}

bool Driver::Frames(int count) {
    for (int i = 0; i < count; ++i)
        _host.runFrame();
    return true;
}

bool Driver::Reaches(const ScriptCommand& command, GameObject& target, const std::string& path,
                     Vector2 point) {
    GameObject* hit = DriverUi::TopHitAt(point);
    // The object's own children (its label, say) do not count as covering it, and a hit on an
    // ancestor that takes the pointer for it (a button under its text) reaches it too.
    const bool reaches = hit && (hit->transform().IsChildOf(target.transform()) ||
                                 target.transform().IsChildOf(hit->transform()));
    if (!reaches) {
        Fail(command, "a pointer to reach " + path,
             hit ? "covered by " + hit->FullPath() : "nothing there takes pointers");
    }
    return reaches;
}

bool Driver::Click(const ScriptCommand& command) {
    const std::string& path = command.args[0];
    GameObject* target = FindByPath(path);
    if (!target) {
        Fail(command, "an object at " + path, "none");
        return false;
    }
    if (!target->activeInHierarchy()) {
        Fail(command, path + " active to be clicked", "inactive");
        return false;
    }
    const auto centre = DriverUi::ScreenCentreOf(*target);
    if (!centre) {
        Fail(command, path + " on screen", "no screen position");
        return false;
    }
    if (!Reaches(command, *target, path, *centre)) return false;
    DriverUi::QueuePointer(0, DriverUi::PointerPhase::Down, *centre);
    _host.runFrame();
    DriverUi::QueuePointer(0, DriverUi::PointerPhase::Up, *centre);
    _host.runFrame();
    return true;
}

bool Driver::Touch(const ScriptCommand& command, int id, const std::string& phase, float x,
                   float y) {
    DriverUi::PointerPhase p;
    if (phase == "down") {
        p = DriverUi::PointerPhase::Down;
    } else if (phase == "move") {
        p = DriverUi::PointerPhase::Move;
    } else if (phase == "up") {
        p = DriverUi::PointerPhase::Up;
    } else {
        Fail(command, "down, move or up", phase);
        return false;
    }
    DriverUi::QueuePointer(id, p, {x, y});
    _host.runFrame();
    return true;
}

bool Driver::SetPref(const ScriptCommand& command) {
    const auto type = ParsePrefType(command.args[1]);
    if (!type) {
        Fail(command, "int, float or string", command.args[1]);
        return false;
    }
    const auto value = ParsePrefValue(*type, command.args[2]);
    if (!value) {
        Fail(command, "a " + command.args[1] + " value", command.args[2]);
        return false;
    }
    Prefs::Set(command.args[0], *value);
    Prefs::Save();
    return true;
}

bool Driver::DumpPrefs(const std::string& path) {
    JsonWriter out;
    out.BeginObject();
    for (const PrefEntry& entry : Prefs::Entries()) {
        out.Key(entry.key);
        out.BeginObject();
        out.Key("type");
        out.String(PrefTypeName(PrefTypeOf(entry.value)));
        out.Key("value");
        if (auto* i = std::get_if<int32_t>(&entry.value)) {
            out.Int(*i);
        } else if (auto* f = std::get_if<float>(&entry.value)) {
            out.Float(*f);
        } else {
            out.String(std::get<std::string>(entry.value));
        }
        out.EndObject();
    }
    out.EndObject();
    return WriteFile(path, out.Text());
}

namespace {

void DumpObject(JsonWriter& out, const GameObject& object) {
    out.BeginObject();
    out.Key("name");
    out.String(object.name);
    out.Key("path");
    out.String(object.FullPath());
    out.Key("active");
    out.Bool(object.activeInHierarchy());
    if (auto text = DriverUi::OwnTextOf(object)) {
        out.Key("text");
        out.String(*text);
    }
    if (auto anchored = DriverUi::AnchoredPositionOf(object)) {
        out.Key("anchoredPosition");
        out.BeginArray();
        out.Float(anchored->x);
        out.Float(anchored->y);
        out.EndArray();
    } else {
        const Vector3 p = object.transform().position();
        out.Key("position");
        out.BeginArray();
        out.Float(p.x);
        out.Float(p.y);
        out.Float(p.z);
        out.EndArray();
    }
    out.Key("components");
    out.BeginArray();
    for (const auto& c : object.components())
        out.String(c->TypeName());
    out.EndArray();
    out.Key("children");
    out.BeginArray();
    for (const auto& child : object.children()) {
        if (!child->isDestroyPending()) DumpObject(out, *child);
    }
    out.EndArray();
    out.EndObject();
}

}  // namespace

bool Driver::DumpTree(const std::string& path) {
    JsonWriter out;
    out.BeginObject();
    out.Key("scene");
    out.String(SceneManager::ActiveSceneName());
    out.Key("roots");
    out.BeginArray();
    for (const auto& root : World::Get().sceneRoots()) {
        if (!root->isDestroyPending()) DumpObject(out, *root);
    }
    out.EndArray();
    out.Key("persistent");
    out.BeginArray();
    for (const auto& root : World::Get().persistentRoots()) {
        if (!root->isDestroyPending()) DumpObject(out, *root);
    }
    out.EndArray();
    out.EndObject();
    return WriteFile(path, out.Text());
}

bool Driver::Execute(const ScriptCommand& command) {
    const auto& a = command.args;
    const std::string& name = command.name;

    if (name == "advance") {
        const auto seconds = ParseNumber(a[0]);
        if (!seconds || *seconds < 0) {
            Fail(command, "a number of seconds", a[0]);
            return false;
        }
        return Advance(*seconds);
    }
    if (name == "frames") {
        const auto count = ParseInt(a[0]);
        if (!count || *count < 0) {
            Fail(command, "a number of frames", a[0]);
            return false;
        }
        return Frames(*count);
    }
    if (name == "click") return Click(command);
    if (name == "touch") {
        const auto id = ParseInt(a[0]);
        const auto x = ParseNumber(a[2]);
        const auto y = ParseNumber(a[3]);
        if (!id || !x || !y) {
            Fail(command, "touch ID down|move|up X Y", a[0] + " " + a[1] + " " + a[2] + " " + a[3]);
            return false;
        }
        return Touch(command, *id, a[1], static_cast<float>(*x), static_cast<float>(*y));
    }
    if (name == "touch-at") {
        const auto id = ParseInt(a[0]);
        const auto dx = a.size() > 3 ? ParseNumber(a[3]) : std::optional<double>(0);
        const auto dy = a.size() > 4 ? ParseNumber(a[4]) : std::optional<double>(0);
        if (!id || !dx || !dy) {
            Fail(command, "touch-at ID down|move|up PATH [DX DY]", "bad numbers");
            return false;
        }
        GameObject* target = FindByPath(a[2]);
        if (!target) {
            Fail(command, "an object at " + a[2], "none");
            return false;
        }
        const auto centre = DriverUi::ScreenCentreOf(*target);
        if (!centre) {
            Fail(command, a[2] + " on screen", "no screen position");
            return false;
        }
        // A finger put down on the object's centre must reach it, like a click; with an offset
        // the script aims at a point of its own choosing.
        const bool atCentre = *dx == 0 && *dy == 0;
        if (a[1] == "down" && atCentre && !Reaches(command, *target, a[2], *centre)) return false;
        return Touch(command, *id, a[1], centre->x + static_cast<float>(*dx),
                     centre->y + static_cast<float>(*dy));
    }
    if (name == "key") {
        if (a[1] != "down" && a[1] != "up") {
            Fail(command, "down or up", a[1]);
            return false;
        }
        DriverUi::QueueKey(a[0], a[1] == "down");
        _host.runFrame();
        return true;
    }
    if (name == "reward") {
        if (a[0] != "complete" && a[0] != "cancel") {
            Fail(command, "complete or cancel", a[0]);
            return false;
        }
        const auto done = Probes::RunAction(ACTION_REWARD, a[0]);
        if (!done || !*done) {
            Fail(command, "a pending rewarded video", "none");
            return false;
        }
        _host.runFrame();  // the reward's callback runs on the main thread in the next frame
        return true;
    }
    if (name == "set-pref") return SetPref(command);
    if (name == "delete-pref") {
        Prefs::DeleteKey(a[0]);
        Prefs::Save();
        return true;
    }
    if (name == "expect-scene") {
        const std::string& scene = SceneManager::ActiveSceneName();
        return Expect(command, scene == a[0], "scene " + a[0], "scene " + scene);
    }
    if (name == "expect-active") {
        if (a[1] != "true" && a[1] != "false") {
            Fail(command, "true or false", a[1]);
            return false;
        }
        GameObject* object = FindByPath(a[0]);
        if (!object) return Expect(command, false, a[0] + " active " + a[1], "no such object");
        const bool active = object->activeInHierarchy();
        return Expect(command, active == (a[1] == "true"), a[0] + " active " + a[1],
                      a[0] + " active " + (active ? "true" : "false"));
    }
    if (name == "expect-text") {
        GameObject* object = FindByPath(a[0]);
        if (!object)
            return Expect(command, false, "text \"" + a[1] + "\" on " + a[0], "no such object");
        const auto text = DriverUi::TextOf(*object);
        if (!text)
            return Expect(command, false, "text \"" + a[1] + "\" on " + a[0], "no text there");
        return Expect(command, *text == a[1], "text \"" + a[1] + "\"", "text \"" + *text + "\"");
    }
    if (name == "expect-pref") {
        const auto value = Prefs::GetText(a[0]);
        return Expect(command, value && *value == a[1], a[0] + " = " + a[1],
                      value ? a[0] + " = " + *value : a[0] + " not stored");
    }
    if (name == "expect-no-pref") {
        const auto value = Prefs::GetText(a[0]);
        return Expect(command, !value, "no " + a[0], value ? a[0] + " = " + *value : "");
    }
    if (name == "expect-log") {
        return Expect(command, Log::Contains(a[0]), "a log line containing \"" + a[0] + "\"",
                      "none");
    }
    if (name == "expect-host-state") {
        const auto state = Probes::Read(PROBE_HOST_STATE);
        return Expect(command, state && *state == a[0], "host state " + a[0],
                      state ? "host state " + *state : "no host state sent");
    }
    if (name == "expect-toast") {
        const auto toast = Probes::Read(PROBE_TOAST);
        return Expect(command, toast && *toast == a[0], "toast \"" + a[0] + "\"",
                      toast ? "toast \"" + *toast + "\"" : "no toast showing");
    }
    if (name == "expect-count") {
        const auto expected = ParseInt(a[1]);
        GameObject* object = FindByPath(a[0]);
        if (!expected) {
            Fail(command, "a count", a[1]);
            return false;
        }
        if (!object)
            return Expect(command, false, a[0] + " with " + a[1] + " active children",
                          "no such object");
        const int count = ActiveChildCount(*object);
        return Expect(command, count == *expected, a[1] + " active children",
                      std::to_string(count) + " active children");
    }
    if (name == "dump-tree") {
        if (!DumpTree(a[0])) Fail(command, "the tree written to " + a[0], "cannot write there");
        return true;
    }
    if (name == "dump-prefs") {
        if (!DumpPrefs(a[0])) Fail(command, "the prefs written to " + a[0], "cannot write there");
        return true;
    }
    if (name == "screenshot") {
        if (!_host.screenshot || !_host.screenshot(a[0])) {
            Fail(command, "a screenshot at " + a[0], "could not write it");
            return false;
        }
        return true;
    }
    if (name == "quit") {
        _quit = true;
        return true;
    }
    Fail(command, "a known command", name);
    return false;
}
