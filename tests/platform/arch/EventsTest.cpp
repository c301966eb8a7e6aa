// Typed events and observable values: who hears what, and what happens to handlers whose
// owners are gone.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/arch/EventBus.h"
#include "platform/arch/InterfaceRef.h"
#include "platform/arch/Observable.h"
#include "support/EngineFixture.h"

namespace {

// Exercises the event bus and the observable value with handlers that write down what they hear,
// so that order and count can be compared exactly. Registering gives a token, and a handler stops
// being called either through that token or when the object it is tied to is destroyed. The harder
// cases change the handler list while a send is walking it. The TiedHandlers tests need the engine
// fixture, because destruction takes effect when a frame ends.
struct Ping {
    int n = 0;
};
struct Pong {};

TEST(EventBus, SendReachesEveryHandlerOfThatTypeOnlyInRegistrationOrder) {
    EventBus bus;
    std::vector<int> calls;
    EventToken a = bus.Register<Ping>([&](const Ping& p) { calls.push_back(p.n); });
    EventToken b = bus.Register<Ping>([&](const Ping& p) { calls.push_back(p.n * 10); });
    // This handler would add -1, so its absence from the list shows that the two event types are
    // kept apart.
    EventToken c = bus.Register<Pong>([&](const Pong&) { calls.push_back(-1); });
    bus.Send(Ping{2});
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
}

TEST(EventBus, AnEventNobodyListensToGoesNowhere) {
    EventBus bus;
    bus.Send(Pong{});
    EventToken t = bus.Register<Pong>([](const Pong&) {});
    t.Unregister();
    // The first send met a type with no registration so far. This one meets a type whose only
    // handler has been removed, which must be just as quiet.
    bus.Send(Pong{});
    EXPECT_EQ(bus.HandlerCount<Pong>(), 0u);
}

TEST(EventBus, AnUnregisteredHandlerIsNotCalledAgain) {
    EventBus bus;
    int calls = 0;
    EventToken t = bus.Register<Ping>([&](const Ping&) { ++calls; });
    bus.Send(Ping{});
    t.Unregister();
    t.Unregister();  // twice is harmless
    bus.Send(Ping{});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsRegistered());
}

TEST(EventBus, AHandlerRemovedDuringASendIsNotReachedByIt) {
    EventBus bus;
    std::vector<char> calls;
    // Declared ahead of the first handler, which captures it by reference. It is filled in before
    // the send, so the handler finds a live token.
    EventToken second;
    EventToken first = bus.Register<Ping>([&](const Ping&) {
        calls.push_back('a');
        second.Unregister();
    });
    second = bus.Register<Ping>([&](const Ping&) { calls.push_back('b'); });
    bus.Send(Ping{});
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
}

TEST(EventBus, AHandlerAddedDuringASendFirstHearsTheNextOne) {
    EventBus bus;
    int late = 0;
    std::vector<EventToken> tokens;
    tokens.push_back(bus.Register<Ping>([&](const Ping&) {
        // Lets the handler add just one late listener, on the first Ping.
        if (tokens.size() == 1) {
            tokens.push_back(bus.Register<Ping>([&](const Ping&) { ++late; }));
        }
    }));
    bus.Send(Ping{});
    EXPECT_EQ(late, 0);
    bus.Send(Ping{});
    EXPECT_EQ(late, 1);
}

TEST(EventBus, AHandlerMayUnregisterItselfWhileItRuns) {
    EventBus bus;
    int calls = 0;
    // The token has to exist before the lambda can capture it by reference, so it is declared
    // empty and assigned afterwards.
    EventToken self;
    self = bus.Register<Ping>([&](const Ping&) {
        ++calls;
        self.Unregister();
    });
    bus.Send(Ping{});
    bus.Send(Ping{});
    EXPECT_EQ(calls, 1);
}

// Each nesting level of sends keeps its own snapshot: an inner send, and a handler it
// removes, must not disturb the outer send still walking its list.
TEST(EventBus, SendsNestedInsideSendsEachReachTheirHandlersInOrder) {
    EventBus bus;
    std::vector<int> calls;
    EventToken last;
    EventToken first = bus.Register<Ping>([&](const Ping& p) {
        calls.push_back(p.n);
        // Ping 1 sends 2 before the middle handler has seen 1, and 2 sends 3 in the same way. The
        // innermost send finishes first, so the middle handler adds 30, then 20, then 10. The last
        // handler is removed at depth 3 and is skipped at all three depths, so no 300, 200 or 100
        // appears.
        if (p.n < 3) bus.Send(Ping{p.n + 1});
        if (p.n == 3) last.Unregister();
    });
    EventToken middle = bus.Register<Ping>([&](const Ping& p) { calls.push_back(p.n * 10); });
    // The handler captures this pointer by value, so the count is above 1 for as long as the bus
    // keeps the handler stored.
    auto held = std::make_shared<int>(0);
    last = bus.Register<Ping>([&, held](const Ping& p) { calls.push_back(p.n * 100); });
    bus.Send(Ping{1});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 30, 20, 10}));
    EXPECT_EQ(held.use_count(), 1);  // the removed handler is gone once the sends are over
    calls.clear();
    bus.Send(Ping{3});
    // The first handler unregisters the same token a second time here, which must do no harm.
    EXPECT_EQ(calls, (std::vector<int>{3, 30}));
}

TEST(EventBus, ATokenThatOutlivesItsBusDoesNothing) {
    EventToken token;
    {
        EventBus bus;
        // The bus ends with this block while the token lives on. Unregister must notice that and
        // not reach into the destroyed bus.
        token = bus.Register<Ping>([](const Ping&) {});
    }
    token.Unregister();
    EXPECT_FALSE(token.IsRegistered());
}

class TiedHandlers : public EngineTest {};

TEST_F(TiedHandlers, AHandlerTiedToAnObjectIsNotCalledOnceTheObjectIsDestroyed) {
    EventBus bus;
    GameObject& panel = GameObject::Create("panel");
    GameObject& other = GameObject::Create("other");
    int panelCalls = 0, otherCalls = 0;
    // No token is kept in the test. Tying the handler to the object hands over the job of removing
    // it.
    bus.Register<Ping>([&](const Ping&) { ++panelCalls; }).UnregisterWhenDestroyed(panel);
    bus.Register<Ping>([&](const Ping&) { ++otherCalls; }).UnregisterWhenDestroyed(other);
    bus.Send(Ping{});
    Destroy(panel);
    bus.Send(Ping{});  // destroyed objects live until the end of the frame
    Step();
    bus.Send(Ping{});
    // The panel still hears the send between Destroy and Step, which makes two. The third comes
    // after the frame has ended and reaches only the other object.
    EXPECT_EQ(panelCalls, 2);
    EXPECT_EQ(otherCalls, 3);
    EXPECT_EQ(bus.HandlerCount<Ping>(), 1u);
}

TEST_F(TiedHandlers, ASceneLoadDropsTheOldSceneHandlersAndKeepsTheNewOnes) {
    EventBus bus;
    std::vector<int> heard;
    auto build = [&](int scene) {
        GameObject& view = GameObject::Create("view");
        // The scene number is captured by value because the parameter is gone when build returns.
        // The list outlives the handlers' calls and is captured by reference.
        bus.Register<Ping>([&heard, scene](const Ping&) { heard.push_back(scene); })
            .UnregisterWhenDestroyed(view);
    };
    int next = 1;
    SceneManager::Register("Level", [&] { build(next++); });
    SceneManager::LoadNow("Level");
    // This load discards the view of scene 1 and builds the view of scene 2. Hearing a single 2
    // shows that the old handler went and the one registered during the load stayed.
    SceneManager::LoadNow("Level");
    bus.Send(Ping{});
    EXPECT_EQ(heard, (std::vector<int>{2}));
}

struct ISpeaker {
    virtual ~ISpeaker() = default;
    virtual int Volume() = 0;
};
// Has two unrelated bases: Component lets it sit on an object, and ISpeaker is the side that the
// reference exposes.
struct LoudSpeaker : Component, ISpeaker {
    int Volume() override { return 11; }
};

TEST_F(TiedHandlers, AnInterfaceRefReadsEmptyOnceItsObjectIsGone) {
    GameObject& object = GameObject::Create("speaker");
    InterfaceRef<ISpeaker> ref(&object.AddComponent<LoudSpeaker>());
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Volume(), 11);
    Destroy(object);
    // Destroy alone does not remove the object. The frame has to end before the reference reads as
    // empty.
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(ObservableValue, NotifiesWithTheNewValueOnlyOnARealChange) {
    Observable<float> volume(1.0f);
    std::vector<float> heard;
    EventToken t = volume.Register([&](const float& v) { heard.push_back(v); });
    // Equal to the starting value, so nothing is sent. Of the four calls, only the changes to 0.5
    // and 0.0 are heard.
    volume.SetValue(1.0f);
    volume.SetValue(0.5f);
    volume.SetValue(0.5f);
    volume.SetValue(0.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.0f}));
    EXPECT_EQ(volume.Value(), 0.0f);
}

TEST(ObservableValue, SettingNotANumberAgainIsNoChange) {
    // NaN never compares equal to itself; a value that stays NaN must still not notify.
    Observable<float> volume(1.0f);
    int calls = 0;
    EventToken t = volume.Register([&](const float&) { ++calls; });
    volume.SetValue(std::numeric_limits<float>::quiet_NaN());
    volume.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(calls, 1);
    volume.SetValue(0.5f);
    // Going from 1.0 to NaN was the first change, and going from NaN back to a number is the
    // second.
    EXPECT_EQ(calls, 2);
}

TEST(ObservableValue, SettingWithoutEventAndUnregisteringCallNoHandler) {
    Observable<int> level(0);
    int calls = 0;
    EventToken t = level.Register([&](const int&) { ++calls; });
    level.SetValueWithoutEvent(4);
    EXPECT_EQ(level.Value(), 4);
    t.Unregister();
    // The step from 4 to 5 is a real change, but the only handler has been unregistered. The
    // earlier quiet set stored 4 without calling it.
    level.SetValue(5);
    EXPECT_EQ(calls, 0);
}

TEST(ObservableValue, AHandlerThatSetsTheValueAgainSeesEachChangeInTurn) {
    Observable<int> level(0);
    std::vector<int> heard;
    EventToken t = level.Register([&](const int& v) {
        heard.push_back(v);
        // Each inner set runs inside the handler call for the value before it: 1 sets 2, 2 sets 3,
        // and 3 stops. Recording first keeps the order.
        if (v < 3) level.SetValue(v + 1);
    });
    level.SetValue(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(level.Value(), 3);
}

}  // namespace
