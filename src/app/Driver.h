// Driver: runs an automation script against the running game.
//
// Commands that run frames ask the host for frames; expectations compare what the game shows
// with what the script says. Each command is one Run.../Expect... member, reached through the
// command table (DriverCommands.h) that the script loader also checks against. A failed expectation
// or a command that cannot run prints "FAIL line N: <expected> / <found>" on stderr; the run ends
// with "N passed, N failed". A "# restart" line asks the host for a fresh start of the program
// on the same store; the counts go on across it.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/DriverCommands.h"
#include "app/DriverUi.h"
#include "app/Script.h"
#include "platform/engine/Math.h"

class GameObject;

/// What the driver needs from the program around it.
struct DriverHost {
    std::function<void()> runFrame;                           // one frame of the game
    std::function<double()> realTime;                         // seconds of real time so far
    std::function<bool(const std::string& path)> screenshot;  // a PNG of the current frame
    std::function<bool()> quitRequested;                      // the window was closed
    // Stops the program and starts it afresh on the same store, up to its first scene; false
    // when it cannot start again. Unset: the host cannot restart.
    std::function<bool()> restart;
    std::function<void()> loadFirstScene;  // after a restart and its leading store lines
};

struct DriverResult {
    int passed = 0;
    int failed = 0;
    bool reachedEnd = false;
    bool ok() const { return failed == 0 && reachedEnd; }
};

class Driver {
public:
    Driver(Script script, DriverHost host, std::ostream& errors);

    /// How long a `--wait` click or touch waits for its object to take the pointer.
    static constexpr double POINTER_WAIT_SECONDS = 1.0;

    /// Writes the set-pref / delete-pref lines that come before the first command that runs
    /// frames (they take effect before the game starts; Run skips them).
    void ApplyLeadingPrefs() { ApplyLeadingPrefsFrom(_next); }
    /// Runs the rest of the script.
    DriverResult Run();

private:
    friend const std::vector<DriverCommand>& DriverCommandTable();

    void Execute(const ScriptCommand& command);
    void ApplyLeadingPrefsFrom(size_t first);

    // ---- The commands, one member each (their rows are in DriverCommands.cpp) ----------
    void RunAdvance(const ScriptCommand& command);
    void RunFrames(const ScriptCommand& command);
    void RunClick(const ScriptCommand& command);
    void RunTouch(const ScriptCommand& command);
    void RunTouchAt(const ScriptCommand& command);
    void RunKey(const ScriptCommand& command);
    void RunPad(const ScriptCommand& command);
    void ExpectFocus(const ScriptCommand& command);
    void RunPadButton(const ScriptCommand& command);
    void RunPadStick(const ScriptCommand& command);
    void RunReward(const ScriptCommand& command);
    void RunRestart(const ScriptCommand& command);
    void RunSetPref(const ScriptCommand& command);
    void RunDeletePref(const ScriptCommand& command);
    void ExpectScene(const ScriptCommand& command);
    void ExpectActive(const ScriptCommand& command);
    void ExpectEnabled(const ScriptCommand& command);
    void ExpectPosition(const ScriptCommand& command);
    void ExpectVisible(const ScriptCommand& command);
    void ExpectText(const ScriptCommand& command);
    void ExpectPref(const ScriptCommand& command);
    void ExpectNoPref(const ScriptCommand& command);
    void ExpectLog(const ScriptCommand& command);
    void ExpectHostState(const ScriptCommand& command);
    void ExpectToast(const ScriptCommand& command);
    void ExpectCount(const ScriptCommand& command);
    void RunDumpTree(const ScriptCommand& command);
    void RunDumpPrefs(const ScriptCommand& command);
    void RunScreenshot(const ScriptCommand& command);
    void RunQuit(const ScriptCommand& command);

    // ---- Helpers ----------------------------------------------------------------------------
    void Fail(const ScriptCommand& command, const std::string& expected, const std::string& found);
    void Pass() { ++_result.passed; }
    bool Expect(const ScriptCommand& command, bool ok, const std::string& expected,
                const std::string& found);

    bool Advance(double seconds);
    bool Frames(int count);
    /// Where to put a pointer on the object at `path` (its centre plus `offset`) once it takes
    /// one there; with `wait` frames run for up to POINTER_WAIT_SECONDS until it does. None,
    /// with the command failed naming why, when it does not. An offset point is the script's
    /// own aim: only whether the object is shown and settled is checked there.
    std::optional<Vector2> PointerSpot(const ScriptCommand& command, const std::string& path,
                                       Vector2 offset, DriverUi::PointerUse use, bool wait);
    /// The object at the path, or null with the command failed saying what was expected.
    GameObject* Find(const ScriptCommand& command, const std::string& path,
                     const std::string& expected);
    void Touch(const ScriptCommand& command, int id, const std::string& phase, float x, float y);
    bool DumpTree(const std::string& path);
    bool DumpPrefs(const std::string& path);

    Script _script;
    DriverHost _host;
    std::ostream& _errors;
    DriverResult _result;
    size_t _next = 0;
    std::vector<bool> _appliedEarly;  // store lines already written before the game started
    bool _quit = false;
};
