// Driver: runs an automation script's commands against the game (see Driver.h).
#include "app/Driver.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/DriverCommands.h"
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

// Plays a loaded script against the running game and counts what passed and failed.
// ApplyLeadingPrefs may run first, before a scene exists; Run then goes through the remaining
// commands in order, and Execute hands each to its member function. Input commands queue an event
// and let the host run a frame, since the game only reacts while frames run. Expectations compare
// the game's present state and run no frame themselves, so a script must advance far enough before
// it asks. A failure is reported with its script line and counted, but the script goes on.
std::optional<double> ParseNumber(const std::string& text) {
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        // stod stops at the first character it cannot use, so "12abc" would pass as 12 without the
        // length check. It also accepts "inf" and "nan", which are refused here.
        if (used != text.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<int> ParseInt(const std::string& text) {
    const auto v = ParseNumber(text);
    // Whole numbers in any spelling are accepted, so "3.0" gives 3 and "1e3" gives 1000, while
    // "2.5" is refused. The bound keeps the cast within the range of a 32-bit int.
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) return std::nullopt;
    return static_cast<int>(*v);
}

// Counts direct children by their own active flag, so they count even under an inactive parent. A
// child waiting to be destroyed is still in the list but is left out.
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
    // For set-pref, expect-pref, set-pref, frames, set-pref this applies the first and third lines
    // now; the last waits for Run. A command not resolved at load time does not end the scan.
    for (size_t i = _next; i < _script.commands.size(); ++i) {
        const ScriptCommand& command = _script.commands[i];
        if (command.command && command.command->runsFrames) break;
        if (command.name != "set-pref" && command.name != "delete-pref") continue;
        Execute(command);
        // Marked even if the command failed, so Run neither repeats it nor reports the failure
        // twice.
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
    // A closed window breaks out before _next moves on, so the end does not count as reached even
    // if that happened during the last command. A quit command does count as reaching it.
    _result.reachedEnd = _quit || _next >= _script.commands.size();
    _errors << _result.passed << " passed, " << _result.failed << " failed" << std::endl;
    return _result;
}

bool Driver::Advance(double seconds) {
    // The small slack absorbs rounding: thirty frames of 1/60 s may add up to just under 0.5, and
    // without it a 31st frame would run. Zero seconds run no frame.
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

// Checks what a pointer at this point would hit before anything is queued, so a button hidden
// under a popup fails the line instead of the click landing on the popup. Reports the failure
// itself; callers just return.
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

void Driver::RunClick(const ScriptCommand& command) {
    const std::string& path = command.args[0];
    GameObject* target = FindByPath(path);
    if (!target) return Fail(command, "an object at " + path, "none");
    if (!target->activeInHierarchy())
        return Fail(command, path + " active to be clicked", "inactive");
    const auto centre = DriverUi::ScreenCentreOf(*target);
    if (!centre) return Fail(command, path + " on screen", "no screen position");
    if (!Reaches(command, *target, path, *centre)) return;
    // Press and release go into separate frames so the game sees both states. The target is not
    // touched after the first frame, which may have destroyed it, and the release stays at the old
    // centre even if the object moved.
    DriverUi::QueuePointer(0, DriverUi::PointerPhase::Down, *centre);
    _host.runFrame();
    DriverUi::QueuePointer(0, DriverUi::PointerPhase::Up, *centre);
    _host.runFrame();
}

// Sends one event and runs one frame, so a drag is written as down, some moves and up. The id
// tells fingers apart, which lets a script hold one down while moving another. An unknown phase
// fails before anything is queued.
void Driver::Touch(const ScriptCommand& command, int id, const std::string& phase, float x,
                   float y) {
    DriverUi::PointerPhase p;
    if (phase == "down") {
        p = DriverUi::PointerPhase::Down;
    } else if (phase == "move") {
        p = DriverUi::PointerPhase::Move;
    } else if (phase == "up") {
        p = DriverUi::PointerPhase::Up;
    } else {
        return Fail(command, "down, move or up", phase);
    }
    DriverUi::QueuePointer(id, p, {x, y});
    _host.runFrame();
}

// Writes one JSON object with an entry per key holding the type and value. The type is kept
// because an int 5 and a float 5 could otherwise look alike in the dump.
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
            // Whatever is neither int nor float is taken as a string; a further kind of value
            // added to the store would throw here and needs its own branch.
            out.String(std::get<std::string>(entry.value));
        }
        out.EndObject();
    }
    out.EndObject();
    return WriteFile(path, out.Text());
}

namespace {

// Writes an object and, by recursion, everything below it. Inactive objects are included with
// active set to false, while those waiting to be destroyed are skipped together with their
// children.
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
    // Objects with an anchored position get two numbers under that key; others get three under
    // "position". A reader of the dump must check which key is there.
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

// Scene roots and persistent roots are written as separate lists, so objects outside the scene's
// own tree appear in the dump too.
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

void Driver::Execute(const ScriptCommand& command) {
    // Uses the entry already attached to the command if there is one, and looks it up by name
    // otherwise. The functions called from here index args directly, so the argument count must be
    // right before this point.
    const DriverCommand* known =
        command.command ? command.command : FindDriverCommand(command.name);
    if (!known) return Fail(command, "a known command", command.name);
    (this->*known->run)(command);
}

// ---- Commands that run frames -------------------------------------------------------------

void Driver::RunAdvance(const ScriptCommand& command) {
    const auto seconds = ParseNumber(command.args[0]);
    if (!seconds || *seconds < 0) return Fail(command, "a number of seconds", command.args[0]);
    // The answer is dropped because Run asks the host about quitting after every command anyway.
    Advance(*seconds);
}

void Driver::RunFrames(const ScriptCommand& command) {
    const auto count = ParseInt(command.args[0]);
    if (!count || *count < 0) return Fail(command, "a number of frames", command.args[0]);
    Frames(*count);
}

void Driver::RunTouch(const ScriptCommand& command) {
    const auto& a = command.args;
    const auto id = ParseInt(a[0]);
    const auto x = ParseNumber(a[2]);
    const auto y = ParseNumber(a[3]);
    if (!id || !x || !y)
        return Fail(command, "touch ID down|move|up X Y",
                    a[0] + " " + a[1] + " " + a[2] + " " + a[3]);
    Touch(command, *id, a[1], static_cast<float>(*x), static_cast<float>(*y));
}

void Driver::RunTouchAt(const ScriptCommand& command) {
    const auto& a = command.args;
    const auto id = ParseInt(a[0]);
    // Offsets are optional and default to 0, so with only DX given the point moves sideways alone.
    // They are added to the screen centre in the same units.
    const auto dx = a.size() > 3 ? ParseNumber(a[3]) : std::optional<double>(0);
    const auto dy = a.size() > 4 ? ParseNumber(a[4]) : std::optional<double>(0);
    if (!id || !dx || !dy)
        return Fail(command, "touch-at ID down|move|up PATH [DX DY]", "bad numbers");
    GameObject* target = FindByPath(a[2]);
    if (!target) return Fail(command, "an object at " + a[2], "none");
    const auto centre = DriverUi::ScreenCentreOf(*target);
    if (!centre) return Fail(command, a[2] + " on screen", "no screen position");
    // A finger put down on the object's centre must reach it, like a click; with an offset
    // the script aims at a point of its own choosing.
    const bool atCentre = *dx == 0 && *dy == 0;
    // Moves and releases are not checked, since a drag may well end over another object.
    if (a[1] == "down" && atCentre && !Reaches(command, *target, a[2], *centre)) return;
    Touch(command, *id, a[1], centre->x + static_cast<float>(*dx),
          centre->y + static_cast<float>(*dy));
}

void Driver::RunKey(const ScriptCommand& command) {
    const auto& a = command.args;
    if (a[1] != "down" && a[1] != "up") return Fail(command, "down or up", a[1]);
    // Press and release are separate script lines, so a key can be held while other commands run.
    DriverUi::QueueKey(a[0], a[1] == "down");
    _host.runFrame();
}

void Driver::RunReward(const ScriptCommand& command) {
    const std::string& answer = command.args[0];
    if (answer != "complete" && answer != "cancel")
        return Fail(command, "complete or cancel", answer);
    const auto done = Probes::RunAction(ACTION_REWARD, answer);
    // No answer at all and an answer of false are treated alike: there was no video to complete or
    // cancel.
    if (!done || !*done) return Fail(command, "a pending rewarded video", "none");
    _host.runFrame();  // the reward's callback runs on the main thread in the next frame
}

// ---- The store -------------------------------------------------------------------------------

void Driver::RunSetPref(const ScriptCommand& command) {
    const auto type = ParsePrefType(command.args[1]);
    if (!type) return Fail(command, "int, float or string", command.args[1]);
    // The type decides how the text is read, so it must be parsed first: "abc" is fine as a string
    // but fails as an int. Nothing is stored when either part is bad.
    const auto value = ParsePrefValue(*type, command.args[2]);
    if (!value) return Fail(command, "a " + command.args[1] + " value", command.args[2]);
    Prefs::Set(command.args[0], *value);
    Prefs::Save();
}

void Driver::RunDeletePref(const ScriptCommand& command) {
    Prefs::DeleteKey(command.args[0]);
    Prefs::Save();
}

// ---- Expectations ----------------------------------------------------------------------------

void Driver::ExpectScene(const ScriptCommand& command) {
    const std::string& scene = SceneManager::ActiveSceneName();
    Expect(command, scene == command.args[0], "scene " + command.args[0], "scene " + scene);
}

void Driver::ExpectActive(const ScriptCommand& command) {
    const auto& a = command.args;
    if (a[1] != "true" && a[1] != "false") return Fail(command, "true or false", a[1]);
    GameObject* object = FindByPath(a[0]);
    if (!object) {
        // A missing object fails the expectation even when the script expects "false": inactive
        // and absent are different things here.
        Expect(command, false, a[0] + " active " + a[1], "no such object");
        return;
    }
    const bool active = object->activeInHierarchy();
    Expect(command, active == (a[1] == "true"), a[0] + " active " + a[1],
           a[0] + " active " + (active ? "true" : "false"));
}

void Driver::ExpectText(const ScriptCommand& command) {
    const auto& a = command.args;
    GameObject* object = FindByPath(a[0]);
    const auto text = object ? DriverUi::TextOf(*object) : std::nullopt;
    if (!text) {
        Expect(command, false, "text \"" + a[1] + "\" on " + a[0],
               object ? "no text there" : "no such object");
        return;
    }
    Expect(command, *text == a[1], "text \"" + a[1] + "\"", "text \"" + *text + "\"");
}

void Driver::ExpectPref(const ScriptCommand& command) {
    const auto& a = command.args;
    const auto value = Prefs::GetText(a[0]);
    // Compares text, not numbers, so the script must spell a number exactly as the store's text
    // form does.
    Expect(command, value && *value == a[1], a[0] + " = " + a[1],
           value ? a[0] + " = " + *value : a[0] + " not stored");
}

void Driver::ExpectNoPref(const ScriptCommand& command) {
    const auto& key = command.args[0];
    const auto value = Prefs::GetText(key);
    Expect(command, !value, "no " + key, value ? key + " = " + *value : "");
}

void Driver::ExpectLog(const ScriptCommand& command) {
    const auto& text = command.args[0];
    Expect(command, Log::Contains(text), "a log line containing \"" + text + "\"", "none");
}

void Driver::ExpectHostState(const ScriptCommand& command) {
    const auto state = Probes::Read(PROBE_HOST_STATE);
    Expect(command, state && *state == command.args[0], "host state " + command.args[0],
           state ? "host state " + *state : "no host state sent");
}

void Driver::ExpectToast(const ScriptCommand& command) {
    const auto toast = Probes::Read(PROBE_TOAST);
    Expect(command, toast && *toast == command.args[0], "toast \"" + command.args[0] + "\"",
           toast ? "toast \"" + *toast + "\"" : "no toast showing");
}

void Driver::ExpectCount(const ScriptCommand& command) {
    const auto& a = command.args;
    const auto expected = ParseInt(a[1]);
    // A count that cannot be read is a mistake in the script and is reported as such, before the
    // object is looked up.
    if (!expected) return Fail(command, "a count", a[1]);
    GameObject* object = FindByPath(a[0]);
    if (!object) {
        Expect(command, false, a[0] + " with " + a[1] + " active children", "no such object");
        return;
    }
    const int count = ActiveChildCount(*object);
    Expect(command, count == *expected, a[1] + " active children",
           std::to_string(count) + " active children");
}

// ---- Files and the end ---------------------------------------------------------------------

void Driver::RunDumpTree(const ScriptCommand& command) {
    // Success is silent: only expectations add to the passed count, while a file that cannot be
    // written adds to the failed one. The same holds for the other file commands.
    if (!DumpTree(command.args[0]))
        Fail(command, "the tree written to " + command.args[0], "cannot write there");
}

void Driver::RunDumpPrefs(const ScriptCommand& command) {
    if (!DumpPrefs(command.args[0]))
        Fail(command, "the prefs written to " + command.args[0], "cannot write there");
}

void Driver::RunScreenshot(const ScriptCommand& command) {
    // The host may leave the screenshot function unset; the command then fails instead of calling
    // an empty function.
    if (!_host.screenshot || !_host.screenshot(command.args[0]))
        Fail(command, "a screenshot at " + command.args[0], "could not write it");
}

void Driver::RunQuit(const ScriptCommand&) {
    // Only sets the flag; Run tests it before taking the next command, so later lines of the
    // script are not executed.
    _quit = true;
}
