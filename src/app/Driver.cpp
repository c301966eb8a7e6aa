// Driver: runs an automation script's commands against the game (see Driver.h).
#include "app/Driver.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/DriverCommands.h"
#include "app/DriverUi.h"
#include "app/ObjectPath.h"
#include "platform/engine/Component.h"
#include "platform/engine/FloatChars.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Probes.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/json/Json.h"
#include "platform/render/Gamepads.h"
#include "platform/store/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Selectable.h"

namespace {

// The whole text must be one finite number: "1.5" gives 1.5, but "1.5s" uses only 3 of its 4
// characters and gives nothing. stod throws on empty or out-of-range text, which the catch turns
// into the same empty answer, and it accepts "nan" and "inf", which isfinite refuses.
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

// Goes through ParseNumber, so "3.0" and "1e3" count as 3 and 1000 while "2.5" is refused. The
// limit of 1e9 keeps the cast inside the range of a 32-bit int.
std::optional<int> ParseInt(const std::string& text) {
    const auto v = ParseNumber(text);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) return std::nullopt;
    return static_cast<int>(*v);
}

struct ArgsAndWait {
    std::vector<std::string> args;
    bool wait = false;
};

/// The arguments without a "--wait" among them, and whether it was there.
ArgsAndWait WithoutWait(const std::vector<std::string>& args) {
    // The flag may stand anywhere and more than once. The callers count what is left, so the
    // position of the other arguments does not depend on it.
    ArgsAndWait out;
    for (const std::string& arg : args) {
        if (arg == "--wait") {
            out.wait = true;
        } else {
            out.args.push_back(arg);
        }
    }
    return out;
}

/// A text as a script writes it, so a FAIL line stays one line: "HP:\n9".
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

std::string JoinArgs(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& arg : args)
        joined += (joined.empty() ? "" : " ") + arg;
    return joined;
}

// Any other word, such as "True" or "1", gives nothing, so a caller can report it instead of
// taking it for false.
std::optional<bool> ParseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::string Point(Vector2 p) {
    return "(" + ShortestFloatText(p.x) + ", " + ShortestFloatText(p.y) + ")";
}

/// Whether a component's type is the name: in full ("KovaniWorld::GameInputPanel") or
/// without its namespaces ("GameInputPanel").
bool TypeIs(const Component& component, const std::string& name) {
    const std::string type = component.TypeName();
    if (type == name) return true;
    // The last "::" is the one that counts: for A::B::C the names "A::B::C" and "C" match, but
    // "B::C" does not.
    const size_t colon = type.rfind("::");
    return colon != std::string::npos && type.compare(colon + 2, std::string::npos, name) == 0;
}

// Counts direct children by their own switch, so an inactive parent does not bring the count to 0.
// Children waiting to be destroyed are still in the list and are left out.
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

// A failure is counted and printed but does not stop the script; Run goes on with the next
// command. A command method should return right after it, or one fault is counted twice.
void Driver::Fail(const ScriptCommand& command, const std::string& expected,
                  const std::string& found) {
    ++_result.failed;
    _errors << "FAIL line " << command.line << ": " << expected << " / " << found << std::endl;
}

// Passes are counted here for expectations that hold. Commands that act, such as click or advance,
// add nothing when they succeed and one failure when they do not.
bool Driver::Expect(const ScriptCommand& command, bool ok, const std::string& expected,
                    const std::string& found) {
    if (ok) {
        Pass();
    } else {
        Fail(command, expected, found);
    }
    return ok;
}

// Runs the store commands ahead of their turn, so the first scene already finds their values, and
// marks them for Run to skip. With set-pref, expect-pref, set-pref, advance, set-pref from index
// 0, the commands at 0 and 2 run early, the one at 4 waits its turn, and the expectation at 1 sees
// the effect of both early ones. Marks from before a restart are kept, as resize only fills new
// places.
void Driver::ApplyLeadingPrefsFrom(size_t first) {
    // Every store line before the first command that runs frames counts, even with an
    // expectation or a dump between them; the other lines still run after the start.
    _appliedEarly.resize(_script.commands.size(), false);
    for (size_t i = first; i < _script.commands.size(); ++i) {
        const ScriptCommand& command = _script.commands[i];
        // A command without a table entry is not taken for one that runs frames, so the search
        // goes on past it.
        if (command.command && command.command->runsFrames) break;
        if (command.name != "set-pref" && command.name != "delete-pref") continue;
        Execute(command);
        _appliedEarly[i] = true;
    }
}

// The position is a member because a restart, while it executes, needs to know which commands come
// after it.
DriverResult Driver::Run() {
    for (; _next < _script.commands.size() && !_quit; ++_next) {
        if (_next < _appliedEarly.size() && _appliedEarly[_next]) continue;
        Execute(_script.commands[_next]);
        // Asked after each command, so closing the window ends the script even when the last
        // command stopped its own waiting early.
        if (_host.quitRequested && _host.quitRequested()) {
            _errors << "the window was closed before the script ended" << std::endl;
            break;
        }
    }
    // Ending by _quit counts as reaching the end. A closed window breaks out before _next moves
    // on, so even on the last command it does not.
    _result.reachedEnd = _quit || _next >= _script.commands.size();
    _errors << _result.passed << " passed, " << _result.failed << " failed" << std::endl;
    return _result;
}

bool Driver::Advance(double seconds) {
    // Time moves only as frames run. Sums of 1/60 carry rounding errors, so without the small
    // slack "advance 1" could run a 61st frame when 60 add up to a hair under one second. "advance
    // 0" runs none.
    const double end = _host.realTime() + seconds - 1e-9;
    while (_host.realTime() < end) {
        _host.runFrame();
        if (_host.quitRequested && _host.quitRequested()) return false;
    }
    return true;
}

// Counts frames and not time: "frames 10" is ten frames at any frame rate, while the number that
// "advance" needs depends on how long each one lasts.
bool Driver::Frames(int count) {
    for (int i = 0; i < count; ++i)
        _host.runFrame();
    return true;
}

// Reports the missing object itself, so a caller only has to return on null.
GameObject* Driver::Find(const ScriptCommand& command, const std::string& path,
                         const std::string& expected) {
    GameObject* object = FindByPath(path);
    if (!object) Fail(command, expected, PathNotFound(path));
    return object;
}

// Finds where on the screen a pointer must go to reach the object, or reports why it cannot and
// answers nothing. With wait it tries again after every frame until the deadline; without it there
// is a single try and no frame is run.
std::optional<Vector2> Driver::PointerSpot(const ScriptCommand& command, const std::string& path,
                                           Vector2 offset, DriverUi::PointerUse use, bool wait) {
    // The deadline is in the host's time, which frames advance, so a headless run waits the same
    // game time however fast it goes.
    const double deadline = _host.realTime() + POINTER_WAIT_SECONDS;
    // Only a pointer without an offset lands on the centre, so only then is that point handed to
    // the check; with an offset the check gets no point.
    const bool atCentre = offset.x == 0 && offset.y == 0;
    while (true) {
        // Found again every frame: what the script waits for may be made meanwhile.
        std::string why;
        GameObject* target = FindByPath(path);
        const auto centre = target ? DriverUi::ScreenCentreOf(*target) : std::nullopt;
        if (!target) {
            why = PathNotFound(path);
        } else if (!centre) {
            why = "no screen position";
        } else if (auto miss = DriverUi::WhyPointerMisses(
                       *target, atCentre ? std::optional<Vector2>(*centre) : std::nullopt, use)) {
            why = *miss;
        } else {
            return *centre + offset;
        }
        // Tested after a try, so an object that becomes reachable in the last frame still counts.
        // The failure names the latest reason, which may differ from the first one.
        if (!wait || _host.realTime() >= deadline - 1e-9) {
            Fail(command, "a pointer to reach " + path, why);
            return std::nullopt;
        }
        _host.runFrame();
    }
}

void Driver::RunClick(const ScriptCommand& command) {
    const ArgsAndWait a = WithoutWait(command.args);
    // Counted after "--wait" is taken out, so "click --wait PATH" and "click PATH --wait" both
    // leave one argument.
    if (a.args.size() != 1) return Fail(command, "click PATH [--wait]", JoinArgs(command.args));
    const auto spot = PointerSpot(command, a.args[0], {0, 0}, DriverUi::PointerUse::Tap, a.wait);
    if (!spot) return;
    // Press and release get a frame each, so the game sees the pointer held before it is let go.
    // The release goes to the spot found before the press, even if the object moves in between.
    DriverUi::QueuePointer(0, DriverUi::PointerPhase::Down, *spot);
    _host.runFrame();
    DriverUi::QueuePointer(0, DriverUi::PointerPhase::Up, *spot);
    _host.runFrame();
}

// Queues one pointer event and runs one frame for the game to take it. An unknown phase returns
// before both, so p is set whenever it is used.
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

// Writes one object per key with its type beside the value, so an int and a float stay distinct
// however the number is written.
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
            // Whatever is neither int nor float is taken as a string; std::get would throw for a
            // further type, so a new one needs its own branch above.
            out.String(std::get<std::string>(entry.value));
        }
        out.EndObject();
    }
    out.EndObject();
    return WriteFile(path, out.Text());
}

namespace {

// Writes the object and then, by calling itself, everything below it, so the nesting of the JSON
// is that of the scene.
void DumpObject(JsonWriter& out, const GameObject& object) {
    out.BeginObject();
    out.Key("name");
    out.String(object.name);
    out.Key("path");
    out.String(object.FullPath());
    out.Key("active");
    out.Bool(object.activeInHierarchy());
    // The key is left out when the object has no text of its own, which keeps that apart from an
    // empty text.
    if (auto text = DriverUi::OwnTextOf(object)) {
        out.Key("text");
        out.String(*text);
    }
    // An object gets either anchoredPosition with two numbers or position with three, so a reader
    // of the dump must look for both keys.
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
        // An object about to be destroyed is left out together with everything below it.
        if (!child->isDestroyPending()) DumpObject(out, *child);
    }
    out.EndArray();
    out.EndObject();
}

}  // namespace

// Scene roots and persistent roots go under separate keys, each in the order the world holds them.
// No frame is run, so the dump shows the state the previous command left.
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

// Uses the table entry the command already carries, or looks it up by name, and calls the member
// function it points to. Many of these functions read their arguments by index without a size
// check, so a command must arrive here with the number of arguments it needs.
void Driver::Execute(const ScriptCommand& command) {
    const DriverCommand* known =
        command.command ? command.command : FindDriverCommand(command.name);
    if (!known) return Fail(command, "a known command", command.name);
    (this->*known->run)(command);
}

// ---- Commands that run frames -------------------------------------------------------------

void Driver::RunAdvance(const ScriptCommand& command) {
    const auto seconds = ParseNumber(command.args[0]);
    // Zero is allowed and runs no frame; a negative time is refused rather than treated as zero.
    if (!seconds || *seconds < 0) return Fail(command, "a number of seconds", command.args[0]);
    Advance(*seconds);
}

void Driver::RunFrames(const ScriptCommand& command) {
    const auto count = ParseInt(command.args[0]);
    if (!count || *count < 0) return Fail(command, "a number of frames", command.args[0]);
    Frames(*count);
}

// Sends the pointer to plain screen coordinates without asking what lies there, unlike touch-at,
// which starts from an object.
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
    const ArgsAndWait w = WithoutWait(command.args);
    const auto& a = w.args;
    // With fewer than three arguments the id stays empty, so the check below returns before a[1]
    // or a[2] is read.
    const auto id = a.size() >= 3 ? ParseInt(a[0]) : std::nullopt;
    const auto dx = a.size() > 3 ? ParseNumber(a[3]) : std::optional<double>(0);
    const auto dy = a.size() > 4 ? ParseNumber(a[4]) : std::optional<double>(0);
    // DX and DY come as a pair: three or five arguments are valid, and four would be a DX without
    // its DY. Left out, both are 0.
    if (!id || !dx || !dy || a.size() == 4 || a.size() > 5)
        return Fail(command, "touch-at ID down|move|up PATH [DX DY] [--wait]",
                    JoinArgs(command.args));
    const Vector2 offset{static_cast<float>(*dx), static_cast<float>(*dy)};
    if (a[1] == "down") {
        // A finger put down must be taken by the object, as a click must.
        const auto spot = PointerSpot(command, a[2], offset, DriverUi::PointerUse::Press, w.wait);
        if (spot) Touch(command, *id, a[1], spot->x, spot->y);
        return;
    }
    // A move or a release needs only the object's centre. The finger is already down and may end
    // over something that covers the object, so nothing checks that it is reached, and "--wait"
    // has no effect here.
    GameObject* target = Find(command, a[2], "an object at " + a[2]);
    if (!target) return;
    const auto centre = DriverUi::ScreenCentreOf(*target);
    if (!centre) return Fail(command, a[2] + " on screen", "no screen position");
    Touch(command, *id, a[1], centre->x + offset.x, centre->y + offset.y);
}

void Driver::RunKey(const ScriptCommand& command) {
    const auto& a = command.args;
    // The word is checked first because the comparison below would take any other one, such as
    // "dwon", for a release. Press and release are separate commands, so a script can run frames
    // between them.
    if (a[1] != "down" && a[1] != "up") return Fail(command, "down or up", a[1]);
    DriverUi::QueueKey(a[0], a[1] == "down");
    _host.runFrame();
}

// The virtual pad: plugged in, its buttons and sticks set, each followed by one frame so the
// game reads the pad as it would a real one.
void Driver::RunPad(const ScriptCommand& command) {
    const auto& a = command.args;
    if (a[0] == "disconnect") {
        Gamepads::DetachVirtual();
        return _host.runFrame();
    }
    if (a[0] != "connect") return Fail(command, "connect or disconnect", a[0]);
    // "pad connect" alone plugs in a generic pad.
    const std::string family = a.size() > 1 ? a[1] : "generic";
    static const std::pair<const char*, PadFamily> FAMILIES[] = {
        {"generic", PadFamily::Generic},
        {"xbox", PadFamily::Xbox},
        {"playstation", PadFamily::PlayStation},
        {"nintendo", PadFamily::Nintendo},
    };
    // Each match returns from the loop, so the failure after it is met only by a family that is
    // not in the table. The frame runs only once the pad is attached.
    for (const auto& [name, value] : FAMILIES) {
        if (family != name) continue;
        if (!Gamepads::AttachVirtual(value)) return Fail(command, "a virtual pad", "none");
        return _host.runFrame();
    }
    Fail(command, "xbox, playstation, nintendo or generic", family);
}

void Driver::RunPadButton(const ScriptCommand& command) {
    const auto& a = command.args;
    if (a[1] != "down" && a[1] != "up") return Fail(command, "down or up", a[1]);
    // Nothing was pressed when this answers false, so no frame is run for it.
    if (!Gamepads::SetVirtualButton(a[0], a[1] == "down"))
        return Fail(command, "a pad button of a connected virtual pad", a[0]);
    _host.runFrame();
}

void Driver::RunPadStick(const ScriptCommand& command) {
    const auto& a = command.args;
    const auto x = ParseNumber(a[1]);
    const auto y = ParseNumber(a[2]);
    if (!x || !y) return Fail(command, "two numbers", a[1] + " " + a[2]);
    if (!Gamepads::SetVirtualStick(a[0], {static_cast<float>(*x), static_cast<float>(*y)}))
        return Fail(command, "left or right of a connected virtual pad", a[0]);
    _host.runFrame();
}

// The widget with the key and pad focus on the screen that answers keys now.
void Driver::ExpectFocus(const ScriptCommand& command) {
    // Compares the object's name and not its path. With no group or nothing focused the found text
    // is "no focus", so expecting exactly that text passes when nothing has the focus.
    const FocusGroup* group = FocusGroup::Current();
    const Selectable* focused = group ? group->focused() : nullptr;
    const std::string found = focused ? focused->gameObject().name : "no focus";
    Expect(command, found == command.args[0], "focus on " + command.args[0], found);
}

void Driver::RunReward(const ScriptCommand& command) {
    const std::string& answer = command.args[0];
    if (answer != "complete" && answer != "cancel")
        return Fail(command, "complete or cancel", answer);
    const auto done = Probes::RunAction(ACTION_REWARD, answer);
    // An action that gives no answer and one that answers false are reported alike, as no video
    // waiting.
    if (!done || !*done) return Fail(command, "a pending rewarded video", "none");
    _host.runFrame();  // the reward's callback runs on the main thread in the next frame
}

void Driver::RunRestart(const ScriptCommand& command) {
    // The host may leave restart unset; calling an empty std::function would throw.
    if (!_host.restart) return Fail(command, "a program that can start again", "none");
    if (!_host.restart()) {
        Fail(command, "a fresh start of the program", "it did not start again");
        _quit = true;  // nothing runs without a program
        return;
    }
    // The order matters: the restart opens the store again, the store commands after this line are
    // then applied to it, and only then does the first scene load and read them. _next still
    // points at the restart itself, so with it at index 4 the search begins at 5.
    ApplyLeadingPrefsFrom(_next + 1);
    if (_host.loadFirstScene) _host.loadFirstScene();
}

// ---- The store -------------------------------------------------------------------------------

void Driver::RunSetPref(const ScriptCommand& command) {
    // The type comes first because it decides how the value is read: "abc" can be a string but not
    // an int.
    const auto type = ParsePrefType(command.args[1]);
    if (!type) return Fail(command, "int, float or string", command.args[1]);
    const auto value = ParsePrefValue(*type, command.args[2]);
    if (!value) return Fail(command, "a " + command.args[1] + " value", command.args[2]);
    Prefs::Set(command.args[0], *value);
    // Saved at once, so the value does not depend on the store being closed later.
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
    // A missing object fails even when "false" is expected: being absent is not the same as being
    // inactive. One that is switched on under an inactive parent counts as inactive.
    GameObject* object = FindByPath(a[0]);
    if (!object) {
        Expect(command, false, a[0] + " active " + a[1], PathNotFound(a[0]));
        return;
    }
    const bool active = object->activeInHierarchy();
    Expect(command, active == (a[1] == "true"), a[0] + " active " + a[1],
           a[0] + " active " + (active ? "true" : "false"));
}

void Driver::ExpectEnabled(const ScriptCommand& command) {
    const auto& a = command.args;
    const auto want = ParseBool(a[2]);
    if (!want) return Fail(command, "true or false", a[2]);
    const std::string expected = a[0] + " " + a[1] + " enabled " + a[2];
    GameObject* object = Find(command, a[0], expected);
    if (!object) return;
    const Component* found = nullptr;
    std::string types;
    for (const auto& c : object->components()) {
        // The first component of that type decides. The loop still goes on, to list all the types
        // there for the failure message.
        if (!found && TypeIs(*c, a[1])) found = c.get();
        types += (types.empty() ? "" : ", ") + c->TypeName();
    }
    if (!found) return Fail(command, expected, "no " + a[1] + " there (" + types + ")");
    // A control counts as enabled only while it takes input: a button switched to not
    // interactable, or under a group that is, is disabled to a player.
    std::string why;
    // The checks go from the component itself outwards, and the first that applies gives the
    // reason. An empty reason is what counts as enabled, so a new check must set a text.
    // Components that are not a Selectable are judged by their own switch alone.
    if (!found->enabled()) {
        why = " (switched off)";
    } else if (auto* control = dynamic_cast<const Selectable*>(found)) {
        if (!control->interactable())
            why = " (not interactable)";
        else if (!CanvasGroup::InteractableOf(*object))
            why = " (under a group not interactable)";
    }
    const bool enabled = why.empty();
    Expect(command, enabled == *want, expected,
           a[1] + " enabled " + (enabled ? "true" : "false" + why));
}

void Driver::ExpectPosition(const ScriptCommand& command) {
    const auto& a = command.args;
    const bool world = a[1] == "world";
    if (!world && a[1] != "screen") return Fail(command, "world or screen", a[1]);
    const auto x = ParseNumber(a[2]), y = ParseNumber(a[3]);
    // A pixel is the natural slack on screen, a hundredth of a unit in the world.
    const auto tolerance = a.size() > 4 ? ParseNumber(a[4]) : std::optional(world ? 0.01 : 1.0);
    // A negative tolerance could match no position, so it is refused as a mistake in the script.
    if (!x || !y || !tolerance || *tolerance < 0)
        return Fail(command, "expect-position PATH world|screen X Y [TOLERANCE]", JoinArgs(a));
    const Vector2 want{static_cast<float>(*x), static_cast<float>(*y)};
    const std::string expected = a[0] + " at " + a[1] + " " + Point(want) + " ± " +
                                 ShortestFloatText(static_cast<float>(*tolerance));
    GameObject* object = Find(command, a[0], expected);
    if (!object) return;
    std::optional<Vector2> at;
    if (world) {
        const Vector3 p = object->transform().position();
        // The depth is dropped: two objects that differ only in z are at the same place for this
        // command.
        at = Vector2{p.x, p.y};
    } else {
        at = DriverUi::ScreenCentreOf(*object);
    }
    if (!at) return Fail(command, expected, "no screen position");
    // Each axis is compared by itself, so the slack is a square: with a tolerance of 1, being off
    // by 0.9 on both axes passes, though the distance is about 1.27.
    const bool near =
        std::fabs(at->x - want.x) <= *tolerance && std::fabs(at->y - want.y) <= *tolerance;
    Expect(command, near, a[0] + " at " + a[1] + " " + Point(want),
           "at " + a[1] + " " + Point(*at));
}

void Driver::ExpectVisible(const ScriptCommand& command) {
    const auto& a = command.args;
    const auto want = ParseBool(a[1]);
    if (!want) return Fail(command, "true or false", a[1]);
    const std::string expected = a[0] + " visible " + a[1];
    GameObject* object = Find(command, a[0], expected);
    if (!object) return;
    // The answer is a reason, empty when the object can be seen, so "visible false" holds for any
    // reason at all and "visible true" only for none.
    const auto unseen = DriverUi::WhyUnseen(*object);
    Expect(command, !unseen == *want, expected, unseen ? "not visible: " + *unseen : "visible");
}

void Driver::ExpectText(const ScriptCommand& command) {
    const auto& a = command.args;
    GameObject* object = FindByPath(a[0]);
    // No object and an object without text both fail, even when the expected text is empty; the
    // message tells them apart.
    const auto text = object ? DriverUi::TextOf(*object) : std::nullopt;
    if (!text) {
        Expect(command, false, "text " + Quoted(a[1]) + " on " + a[0],
               object ? "no text there" : PathNotFound(a[0]));
        return;
    }
    // The whole text must be equal, line breaks included; a part of it is not enough.
    Expect(command, *text == a[1], "text " + Quoted(a[1]), "text " + Quoted(*text));
}

void Driver::ExpectPref(const ScriptCommand& command) {
    const auto& a = command.args;
    const auto value = Prefs::GetText(a[0]);
    // Compared as text whatever the stored type, so a number must be written in the script just as
    // GetText writes it.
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
    // A state that was not sent fails even when the expected one is empty.
    Expect(command, state && *state == command.args[0], "host state " + command.args[0],
           state ? "host state " + *state : "no host state sent");
}

void Driver::ExpectToast(const ScriptCommand& command) {
    const auto toast = Probes::Read(PROBE_TOAST);
    Expect(command, toast && *toast == command.args[0], "toast " + Quoted(command.args[0]),
           toast ? "toast " + Quoted(*toast) : "no toast showing");
}

void Driver::ExpectCount(const ScriptCommand& command) {
    const auto& a = command.args;
    const auto expected = ParseInt(a[1]);
    if (!expected) return Fail(command, "a count", a[1]);
    GameObject* object = FindByPath(a[0]);
    // A missing object fails even when 0 is expected, so a mistyped path cannot pass for an empty
    // list.
    if (!object) {
        Expect(command, false, a[0] + " with " + a[1] + " active children", PathNotFound(a[0]));
        return;
    }
    const int count = ActiveChildCount(*object);
    Expect(command, count == *expected, a[1] + " active children",
           std::to_string(count) + " active children");
}

// ---- Files and the end ---------------------------------------------------------------------

void Driver::RunDumpTree(const ScriptCommand& command) {
    if (!DumpTree(command.args[0]))
        Fail(command, "the tree written to " + command.args[0], "cannot write there");
}

void Driver::RunDumpPrefs(const ScriptCommand& command) {
    if (!DumpPrefs(command.args[0]))
        Fail(command, "the prefs written to " + command.args[0], "cannot write there");
}

void Driver::RunScreenshot(const ScriptCommand& command) {
    // A host that offers no screenshots is reported the same way as a file that could not be
    // written.
    if (!_host.screenshot || !_host.screenshot(command.args[0]))
        Fail(command, "a screenshot at " + command.args[0], "could not write it");
}

void Driver::RunQuit(const ScriptCommand&) {
    // Only sets the flag; Run sees it before taking the next command, so whatever follows in the
    // script is not run.
    _quit = true;
}
