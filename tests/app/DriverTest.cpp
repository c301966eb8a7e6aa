// The driver against a stand-in program: which set-pref lines land before the game starts.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.h"
#include "platform/store/Prefs.h"

namespace {

// Runs one script through the driver in two steps, ApplyLeadingPrefs and then Run, and looks at
// the in-memory prefs between them. The host's runFrame does nothing and its clock stays at 0, so
// no engine is needed. Parsed turns a parse error into a test failure and returns an empty script,
// which avoids reading an empty optional.
Script Parsed(const std::string& text) {
    ScriptError error;
    auto script = Script::Parse(text, error);
    EXPECT_TRUE(script) << error.message;
    return script ? *script : Script{};
}

}  // namespace

TEST(Driver, EverySetPrefBeforeTheFirstFrameIsWrittenBeforeTheGameStarts) {
    Prefs::UseMemory();
    Script script = Parsed(
        "set-pref coins int 5\n"
        "expect-pref coins 5\n"
        "set-pref name string Ana\n"
        "delete-pref stale\n"
        "frames 1\n"
        "set-pref late int 1\n"
        "expect-pref late 1\n");
    // Gives delete-pref a key to remove; it has to come after UseMemory, which opens the store.
    Prefs::SetInt("stale", 1);
    bool nameAtStart = false, staleAtStart = true, lateAtStart = true;
    DriverHost host;
    host.runFrame = [] {};
    host.realTime = [] { return 0.0; };
    std::ostringstream errors;
    Driver driver(std::move(script), host, errors);
    driver.ApplyLeadingPrefs();
    // The game starts here.
    nameAtStart = Prefs::GetString("name") == "Ana";
    staleAtStart = Prefs::HasKey("stale");
    lateAtStart = Prefs::HasKey("late");
    const DriverResult result = driver.Run();
    EXPECT_TRUE(nameAtStart);
    EXPECT_FALSE(staleAtStart);
    EXPECT_FALSE(lateAtStart) << "a set-pref after the first frame waits its turn";
    EXPECT_TRUE(result.ok()) << errors.str();
    // Only the two expect-pref lines count as checks.
    EXPECT_EQ(result.passed, 2);
    EXPECT_NE(errors.str().find("2 passed, 0 failed"), std::string::npos) << errors.str();
    Prefs::Close();
}
