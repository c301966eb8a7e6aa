// A raid left by killing the program counts as failed: the real program starts a raid and is
// killed (SIGKILL) while it runs; the next start loses the goods it carried in, keeps the
// weapons, clears the mark and says so on the menu once; the start after that says nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ScratchDir.h"

namespace {

constexpr const char* LEFT_RAID_TOAST = "上次淘珑未撤离，携带的物品已丢失";
constexpr const char* CARRIED_IN =
    R"({\"items\":[{\"itemID\":\"三角尺\",\"isWeapon\":false,\"count\":2},)"
    R"({\"itemID\":\"棒球棍\",\"isWeapon\":true,\"count\":1}]})";
constexpr const char* WEAPONS_ONLY =
    R"({\"items\":[{\"itemID\":\"棒球棍\",\"isWeapon\":true,\"count\":1}]})";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t Start(const std::string& store, const std::string& script, const std::string& output) {
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(TRIO_BINARY, TRIO_BINARY, "--headless", "--seed", "1", "--prefs", store.c_str(),
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST(LeftRaid, AKilledRaidIsLostAtTheNextStartAndSaidOnce) {
    ScratchDir dir("trio-left-raid");
    const std::string store = dir.File("store.sqlite");

    // 1. Into a raid with goods and a weapon, then killed mid-raid.
    const std::string raid = dir.File("raid.script");
    std::ofstream(raid) << "set-pref Player_Backpack string \"" << CARRIED_IN << "\"\n"
                        << "advance 4\nclick startBtn\nadvance 0.6\nclick rookieBtn\n"
                        << "click primarySchoolBtn\nadvance 2\nexpect-scene Game\n"
                        << "advance 600\nquit\n";
    const std::string raidLog = dir.File("raid.log");
    const pid_t child = Start(store, raid, raidLog);
    bool started = false;
    // Killed as soon as the raid has said it started (its mark is saved before that line),
    // long before anything in it could end it.
    for (int i = 0; i < 6000 && !started; ++i) {  // at most two minutes on a loaded machine
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        started = ReadAll(raidLog).find("淘珑开始") != std::string::npos;
    }
    kill(child, SIGKILL);
    ASSERT_EQ(Wait(child), 128 + SIGKILL);
    ASSERT_TRUE(started) << ReadAll(raidLog);

    // 2. The next start settles it.
    const std::string next = dir.File("next.script");
    std::ofstream(next) << "advance 4\nexpect-scene Main\n"
                        << "expect-toast \"" << LEFT_RAID_TOAST << "\"\n"
                        << "expect-pref Player_Backpack \"" << WEAPONS_ONLY << "\"\n"
                        << "expect-no-pref Raid_Running\nquit\n";
    const std::string nextLog = dir.File("next.log");
    EXPECT_EQ(Wait(Start(store, next, nextLog)), 0) << ReadAll(nextLog);

    // 3. And only once.
    const std::string after = dir.File("after.script");
    std::ofstream(after) << "advance 4\nexpect-pref Player_Backpack \"" << WEAPONS_ONLY
                         << "\"\nquit\n";
    const std::string afterLog = dir.File("after.log");
    EXPECT_EQ(Wait(Start(store, after, afterLog)), 0) << ReadAll(afterLog);
    EXPECT_EQ(ReadAll(afterLog).find("上次淘珑未撤离"), std::string::npos) << ReadAll(afterLog);
}
