// The container: registration, one initialisation in order, commands that nest.
#include "platform/arch/Architecture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {

// Checks the application container through a small TestApp whose models and system add their names
// to one shared list as they initialise. The list and the setup counter are static and outlive a
// container, so the fixture clears them before each test and resets the container both before and
// after. The first call of Interface runs Setup, which registers the parts, and then initialises
// them. Commands reach the counter through the container, change it and send its new total as an
// event, which the last two tests listen to.
std::vector<std::string>& InitOrder() {
    static std::vector<std::string> order;
    return order;
}

struct CounterModel : ArchModel {
    int value = 0;
    // Counts the runs of OnInit, so that a second initialisation would show as 2.
    int inits = 0;
    void OnInit() override {
        ++inits;
        InitOrder().push_back("CounterModel");
    }
};
struct NameModel : ArchModel {
    std::string name;
    void OnInit() override { InitOrder().push_back("NameModel"); }
};
struct ClockSystem : ArchSystem {
    void OnInit() override { InitOrder().push_back("ClockSystem"); }
};
// Setup does not register this type, so it can stand both for a part added late and for one that
// is absent.
struct LateModel : ArchModel {
    bool initialised = false;
    void OnInit() override { initialised = true; }
};

struct ValueChanged {
    int value = 0;
};

struct AddCommand : ArchCommand {
    explicit AddCommand(int amount) : amount(amount) {}
    int amount;
    void OnExecute() override {
        CounterModel* counter = GetModel<CounterModel>();
        counter->value += amount;
        // The event goes out after the total is stored, so a handler finds the same value in the
        // event and in the model.
        SendEvent(ValueChanged{counter->value});
    }
};

/// Adds twice through nested commands and records what it saw in between.
struct AddTwiceCommand : ArchCommand {
    // No total in these tests is negative, so -1 means that the command did not run on this
    // object.
    int seenBetween = -1;
    void OnExecute() override {
        SendCommand(AddCommand(1));
        seenBetween = GetModel<CounterModel>()->value;
        SendCommand(AddCommand(10));
    }
};

struct TestApp final : AppContainer<TestApp> {
    static inline int setups = 0;

protected:
    void Setup() override {
        ++setups;
        RegisterSystem(std::make_unique<ClockSystem>());  // systems still wait for the models
        RegisterModel(std::make_unique<CounterModel>());
        RegisterModel(std::make_unique<NameModel>());
    }
};

class ArchitectureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        InitOrder().clear();
        TestApp::ResetForTests();
        TestApp::setups = 0;
    }
    void TearDown() override {
        TestApp::ResetForTests();
        // The echo setting is static and would carry over into later tests, so it is switched on
        // again here.
        Log::SetEchoToStderr(true);
    }
};

TEST_F(ArchitectureTest, FirstAccessInitialisesModelsThenSystemsInRegistrationOrderOnce) {
    TestApp& app = TestApp::Interface();
    EXPECT_TRUE(app.IsInitialized());
    // ClockSystem is registered first yet comes last, because models are initialised before
    // systems. Registration order counts only within each kind.
    EXPECT_EQ(InitOrder(), (std::vector<std::string>{"CounterModel", "NameModel", "ClockSystem"}));

    TestApp& again = TestApp::Interface();
    // Initialisation has already happened, so this call must change nothing: one OnInit for the
    // counter and three names in the list.
    app.InitAll();
    EXPECT_EQ(&app, &again);
    EXPECT_EQ(TestApp::setups, 1);
    EXPECT_EQ(app.GetModel<CounterModel>()->inits, 1);
    EXPECT_EQ(InitOrder().size(), 3u);
}

TEST_F(ArchitectureTest, ResetForTestsBuildsAFreshContainerOnNextAccess) {
    TestApp::Interface().GetModel<CounterModel>()->value = 7;
    TestApp::ResetForTests();
    // Exists asks without building. Interface would create a new container at once and hide
    // whether the old one is gone.
    EXPECT_FALSE(TestApp::Exists());
    EXPECT_EQ(TestApp::Interface().GetModel<CounterModel>()->value, 0);
    EXPECT_EQ(TestApp::setups, 2);
}

TEST_F(ArchitectureTest, APartRegisteredAfterInitialisationIsInitialisedAtOnce) {
    TestApp& app = TestApp::Interface();
    auto late = std::make_unique<LateModel>();
    // The pointer is taken before the move gives ownership to the container. It stays valid
    // because the container keeps that same object.
    LateModel* raw = late.get();
    app.RegisterModel(std::move(late));
    EXPECT_TRUE(raw->initialised);
    EXPECT_EQ(app.GetModel<LateModel>(), raw);
}

TEST_F(ArchitectureTest, ASecondInstanceOfATypeIsRefusedAndTheFirstKept) {
    LogCapture log;
    TestApp& app = TestApp::Interface();
    CounterModel* first = app.GetModel<CounterModel>();
    first->value = 3;
    // Pointers already handed out must stay good, so the newcomer is turned away and does not
    // replace the first instance.
    app.RegisterModel(std::make_unique<CounterModel>());
    EXPECT_EQ(app.GetModel<CounterModel>(), first);
    EXPECT_EQ(log.Count("is registered already"), 1);
}

TEST_F(ArchitectureTest, AnUnregisteredTypeAnswersNullWithALogLine) {
    LogCapture log;
    EXPECT_EQ(TestApp::Interface().GetModel<LateModel>(), nullptr);
    EXPECT_NE(TestApp::Interface().GetSystem<ClockSystem>(), nullptr);
    EXPECT_TRUE(log.Contains("no model registered"));
}

TEST_F(ArchitectureTest, NestedCommandsRunToCompletionBeforeTheSendReturns) {
    TestApp& app = TestApp::Interface();
    std::vector<int> heard;
    EventToken token =
        app.RegisterEvent<ValueChanged>([&](const ValueChanged& e) { heard.push_back(e.value); });
    // The command is a named object because its seenBetween is read after the send. If sending ran
    // a copy, this one would still hold -1.
    AddTwiceCommand command;
    app.SendCommand(command);
    EXPECT_EQ(command.seenBetween, 1);
    EXPECT_EQ(app.GetModel<CounterModel>()->value, 11);
    // The nested commands add 1 and then 10, so the totals announced are 0 + 1 = 1 and 1 + 10 =
    // 11.
    EXPECT_EQ(heard, (std::vector<int>{1, 11}));
}

TEST_F(ArchitectureTest, AHandlerMaySendCommandsWhileAnEventIsBeingSent) {
    TestApp& app = TestApp::Interface();
    std::vector<int> heard;
    EventToken token = app.RegisterEvent<ValueChanged>([&](const ValueChanged& e) {
        heard.push_back(e.value);
        // The limit ends the recursion: totals 1 and 2 each send another command, and 3 does not.
        // Recording before sending keeps the list in rising order.
        if (e.value < 3) app.SendCommand(AddCommand(1));
    });
    app.SendCommand(AddCommand(1));
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

}  // namespace
