// How objects and components live and die: the order of hooks, activation, deferred
// destroy, runtime AddComponent, templates, finding and singletons.
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace {

// Hooks append here in call order, so comparing the list checks both which hooks ran and their
// sequence. It is a global shared by all the tests; many clear it again midway to drop the events
// of their own set-up.
std::vector<std::string> g_events;

// Each hook appends "label.Hook", for example "a.Awake". The label comes in through the
// constructor because Awake can run inside AddComponent, before the caller has the reference to
// set a field on.
class Recorder : public Component {
public:
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    std::string label;
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void Update() override { g_events.push_back(label + ".Update"); }
    void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
    // Fixed steps depend on accumulated time; only the tests that look at them record them.
    bool recordFixed = false;
    void FixedUpdate() override {
        if (recordFixed) g_events.push_back(label + ".FixedUpdate");
    }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};

// Looks up a child in Awake: it must already exist when the template is instantiated.
class ChildLookup : public Component {
public:
    bool foundChild = false;
    void Awake() override { foundChild = transform().Find("Inner/Leaf") != nullptr; }
};

// Creates its child from inside a running Update, so the new component appears while the frame is
// already under way. The flag is set before the creation and limits it to one child however many
// frames follow.
class Spawner : public Component {
public:
    void Update() override {
        if (spawned) return;
        spawned = true;
        GameObject::Create("spawned").AddComponent<Recorder>("child");
    }
    bool spawned = false;
};

// Destroys another object from its own OnDestroy.
class TakesAlong : public Component {
public:
    // A Ref rather than a plain pointer: it turns false once the object is gone, which is what the
    // check in OnDestroy relies on.
    Ref<GameObject> other;
    void OnDestroy() override {
        g_events.push_back("along.OnDestroy");
        if (other) Destroy(other.get());
    }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list outlives a test, so it is emptied after the base set-up; otherwise events of an
        // earlier test in the same process would show up in this one.
        g_events.clear();
    }
};

// Keeps the events that begin with the prefix, in their order. rfind with position 0 can match
// only at the start of the string. The match is on plain text, so "c" would also take in
// "c1.Start" or "child.Awake"; add the dot and hook name when labels overlap.
std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : g_events) {
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
}

}  // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtCreationStartBeforeFirstUpdate) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Recorder>("a");
    // No frame has run yet, so both events must have come from within AddComponent itself.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step();
    // 1/60 s holds no whole fixed step of 0.02 s, so the first frame has no FixedUpdate.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                  "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsAfterStartAndBeforeUpdate) {
    // The flag can be set after AddComponent because fixed steps run only in a frame. Awake and
    // OnEnable are already recorded by then, and the clear below removes them.
    GameObject::Create("a").AddComponent<Recorder>("a").recordFixed = true;
    g_events.clear();
    // A frame of 0.02 s holds exactly one fixed step, so a single FixedUpdate is expected between
    // Start and Update.
    Engine::RunFrame(0.02);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrameBeforeItsUpdate) {
    GameObject::Create("spawner").AddComponent<Spawner>();
    Step();
    // The child was made in the spawner's Update, so it is awake and enabled, but it gets neither
    // Start nor Update in that same frame.
    EXPECT_EQ(Only("child"), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    Step();
    const auto child = Only("child");
    // Stops the test before child[2] and back() would read outside the list. Indexes 0 and 1 are
    // Awake and OnEnable from the first frame, so the second frame's events begin at index 2.
    ASSERT_GE(child.size(), 4u);
    EXPECT_EQ(child[2], "child.Start");
    EXPECT_EQ(child.back(), "child.LateUpdate");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& go = GameObject::Create("doomed");
    go.AddComponent<Recorder>("d");
    Ref<GameObject> ref(go);
    // This frame gets Start out of the way, so that after the clear the list holds just what
    // happens in the frame of the destruction.
    Step();
    g_events.clear();
    Destroy(go);
    EXPECT_TRUE(ref) << "the object lives until the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    // It still takes part in the rest of the frame it was destroyed in.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

namespace {
// A bare Object with no world around it, so the test itself decides when and at which address it
// lives.
struct Thing : Object {};
}  // namespace

TEST_F(LifecycleTest, RefsCompareByIdentityNotByAReusedAddress) {
    // optional keeps its value inside itself, so reset followed by emplace ends one object and
    // builds another at the same address. A Ref that compared addresses alone would take the
    // second for the first.
    std::optional<Thing> slot;
    slot.emplace();
    const Ref<Thing> old(&*slot);
    EXPECT_TRUE(old == Ref<Thing>(&*slot));
    slot.reset();
    slot.emplace();  // a new object at the very same address
    const Ref<Thing> fresh(&*slot);
    EXPECT_FALSE(old);
    EXPECT_FALSE(old == fresh);
    // The address is the one the old Ref was made from, yet the object there is a different one,
    // so they must not compare equal.
    EXPECT_FALSE(old == &*slot);
    EXPECT_TRUE(fresh == &*slot);
    // A Ref whose object has died equals null, just as an empty one does.
    EXPECT_TRUE(old == nullptr);
    EXPECT_TRUE(Ref<Thing>() == Ref<Thing>(nullptr));
    EXPECT_FALSE(fresh == Ref<Thing>());
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndTheirRefsTurnFalse) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    Recorder& rec = child.AddComponent<Recorder>("c");
    Ref<Recorder> recRef(rec);
    Destroy(child);  // both pending: the child must not be freed twice
    Destroy(parent);
    Step();
    EXPECT_FALSE(recRef);
    // The child is reached twice, by its own Destroy and through its parent, but OnDestroy must
    // run once.
    EXPECT_EQ(Only("c.OnDestroy").size(), 1u);
}

TEST_F(LifecycleTest, ManyObjectsDestroyedInOneFrameGoTogetherAndTheRestStayInOrder) {
    GameObject& parent = GameObject::Create("parent");
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < 200; ++i) {
        GameObject& child = GameObject::Create(std::to_string(i), &parent.transform());
        child.AddComponent<Recorder>("c" + std::to_string(i));
        children.emplace_back(child);
    }
    GameObject& root = GameObject::Create("root");  // a scene root among the destroyed
    GameObject& later = GameObject::Create("later");
    // This root's OnDestroy calls Destroy on "later" while the frame's destructions are being
    // carried out, so the engine has to take in new entries during that work.
    root.AddComponent<TakesAlong>().other = Ref<GameObject>(later);
    Step();
    g_events.clear();
    // Destroys the even-numbered children, leaving a gap beside each survivor in the parent's
    // child list.
    for (int i = 0; i < 200; i += 2)
        Destroy(children[static_cast<size_t>(i)].get());
    Destroy(root);
    Step();
    EXPECT_EQ(parent.transform().childCount(), 100);
    // The survivors are the odd names in their old order: position 0 holds "1", position 1 holds
    // "3" and position 99 holds "199".
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(parent.transform().GetChild(i).gameObject().name, std::to_string(2 * i + 1));
    size_t destroyed = 0;
    // Counts by suffix because the labels differ: "c0.OnDestroy" and "along.OnDestroy" both count.
    // The object "later" carries no recording component, so its end adds nothing to the sum.
    for (const auto& e : g_events)
        destroyed += e.ends_with(".OnDestroy") ? 1 : 0;
    EXPECT_EQ(destroyed, 101u);  // 100 children and the root's component
    EXPECT_EQ(GameObject::Find("root"), nullptr);
    EXPECT_EQ(GameObject::Find("later"), nullptr) << "destroyed from an OnDestroy, same frame";
    EXPECT_NE(GameObject::Find("parent"), nullptr);
}

TEST_F(LifecycleTest, DeactivationRunsOnDisableOnTheSubtreeAndReactivationOnEnable) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>("c");
    Step();
    g_events.clear();
    parent.SetActive(false);
    // The child's own switch stays on; it is inactive only because its parent is. That is why
    // switching the parent back on is enough to revive it.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    Step();
    // The list covers the switch-off and a whole frame after it, so this also shows that an
    // inactive child gets no Update.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDisable"}));
    g_events.clear();
    parent.SetActive(true);
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnEnable", "c.Update", "c.LateUpdate"}))
        << "Start runs only once";
}

TEST_F(LifecycleTest, AComponentHiddenBeforeItsFirstFrameStartsOnceWhenShownAgain) {
    // A menu builds its panels shown and hides most of them before the first frame.
    GameObject& panel = GameObject::Create("panel");
    panel.AddComponent<Recorder>("p");
    panel.SetActive(false);
    Step(3);
    // Three frames pass without a Start: the component was enabled at creation but hidden before
    // any frame ran, so its Start is still owed.
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    g_events.clear();
    // Shows and hides the panel twice. The first round must deliver the owed Start between
    // OnEnable and Update; the second must not deliver it again, hence the count of one below.
    for (int i = 0; i < 2; ++i) {
        panel.SetActive(true);
        Step();
        panel.SetActive(false);
    }
    EXPECT_EQ(Only("p.Start").size(), 1u);
    EXPECT_EQ(g_events[0], "p.OnEnable");
    EXPECT_EQ(g_events[1], "p.Start");
    EXPECT_EQ(g_events[2], "p.Update");
}

TEST_F(LifecycleTest, ObjectCreatedInactiveAwakensWhenFirstActivated) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>("c");
    Step();
    EXPECT_TRUE(g_events.empty());
    parent.SetActive(true);
    // Checked before another frame runs: SetActive on the parent must itself run the Awake held
    // back since creation.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoEnableOrUpdate) {
    GameObject& go = GameObject::Create("a");
    GameObject& holder = GameObject::Create("holder");
    holder.SetActive(false);
    // Moving the object under an inactive holder first delays Awake. On an active object
    // AddComponent would run Awake and OnEnable at once, leaving no moment to disable the
    // component before them.
    go.transform().SetParent(&holder.transform());
    Recorder& rec = go.AddComponent<Recorder>("a");
    rec.SetEnabled(false);
    holder.SetActive(true);
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake"}));
    // Enabling it later brings OnEnable, and then Start in the next frame, but no second Awake.
    rec.SetEnabled(true);
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                  "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentRemovedAtRunTimeGetsOnDestroyAndLeavesTheObject) {
    GameObject& go = GameObject::Create("a");
    Recorder& rec = go.AddComponent<Recorder>("a");
    // Destroys the component alone. Its object stays alive, so go can still be asked for
    // components after the frame.
    Destroy(rec);
    Step();
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Only("a.OnDestroy").size(), 1u);
}

TEST_F(LifecycleTest, TemplateCopyIsNamedCloneAndAwakeSeesItsWholeTree) {
    // The lookup component is added before the children it looks for. It can find "Inner/Leaf"
    // only if Awake waits until this function has built the whole tree.
    Templates::Register("Prefab/Test/Thing", [](GameObject& root) {
        root.AddComponent<ChildLookup>();
        GameObject& inner = GameObject::Create("Inner", &root.transform());
        GameObject::Create("Leaf", &inner.transform());
    });
    GameObject* copy = Instantiate("Prefab/Test/Thing");
    ASSERT_NE(copy, nullptr);
    // The copy's name is the last part of the template path with "(Clone)" added.
    EXPECT_EQ(copy->name, "Thing(Clone)");
    EXPECT_TRUE(copy->GetComponent<ChildLookup>()->foundChild);
}

TEST_F(LifecycleTest, InstantiatingAnUnknownTemplateAnswersNullAndLogs) {
    // Must be in place before the call, so that the line logged during Instantiate is captured.
    LogCapture log;
    EXPECT_EQ(Instantiate("Prefab/Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Prefab/Nope"));
}

TEST_F(LifecycleTest, FindByTypeHonoursInactiveAndTreeOrderWithPersistentLast) {
    GameObject& persistent = GameObject::Create("p");
    persistent.AddComponent<Recorder>("p");
    // This object is made before the other two yet is expected last in the search, so the order
    // cannot be plain order of creation.
    MarkPersistent(persistent);
    GameObject& first = GameObject::Create("first");
    first.AddComponent<Recorder>("first");
    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Recorder>("hidden");
    hidden.SetActive(false);

    auto active = FindAll<Recorder>(false);
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->label, "first");
    EXPECT_EQ(active[1]->label, "p");
    // With true the inactive object counts as well, giving three instead of two.
    EXPECT_EQ(FindAll<Recorder>(true).size(), 3u);
    EXPECT_EQ(FindFirst<Recorder>()->label, "first");
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
}

TEST_F(LifecycleTest, TagsAndLayersAreKeptOnTheObject) {
    GameObject& go = GameObject::Create("player");
    go.tag = "Player";
    go.layer = 8;
    EXPECT_EQ(GameObject::FindWithTag("Player"), &go);
    EXPECT_TRUE(go.CompareTag("Player"));
    EXPECT_EQ(go.layer, 8);
}

namespace {
// Has no OBJECT_NAME and no CreateInstance; the test attaches it to objects by hand. The counter
// shows whether SingletonAwake ran once for the kept instance.
class Service : public Singleton<Service> {
public:
    int awakeCount = 0;
    void SingletonAwake() override { ++awakeCount; }
};

// A singleton that knows how to make itself: Instance() never answers null.
class MadeService : public Singleton<MadeService> {
public:
    // Instance() gives this name to the object it makes when there is no instance yet.
    static constexpr const char* OBJECT_NAME = "MadeService";
    int awakeCount = 0;
    void SingletonAwake() override { ++awakeCount; }
};

// A singleton of the scene made from a template of its own.
class SceneService : public Singleton<SceneService, /*Persistent=*/false> {
public:
    static constexpr const char* OBJECT_NAME = "SceneService";
    // Instance() goes through this function when the class has one. It depends on the template
    // "Test/SceneService" being registered beforehand, which the test does first.
    static void CreateInstance() { Instantiate("Test/SceneService"); }
};
}  // namespace

TEST_F(LifecycleTest, InstanceMakesTheSingletonOnceAndFindOnlyLooks) {
    EXPECT_EQ(MadeService::Find(), nullptr);
    MadeService& made = MadeService::Instance();
    EXPECT_EQ(made.gameObject().name, "MadeService");
    EXPECT_TRUE(made.gameObject().isPersistent());
    EXPECT_EQ(&MadeService::Instance(), &made);
    EXPECT_EQ(MadeService::Find(), &made);
    EXPECT_EQ(made.awakeCount, 1);

    // Once the made object is destroyed and the frame has ended, Find() answers null again, and
    // the next Instance() has to make a fresh one rather than hand out the old pointer.
    Destroy(made.gameObject());
    Step();
    EXPECT_EQ(MadeService::Find(), nullptr);
    EXPECT_NE(MadeService::Instance().gameObject().name, "");  // a new one, never null
}

TEST_F(LifecycleTest, InstanceAskedForWhileASceneIsBuiltIsReadyAtOnceAndTheSceneStillWaits) {
    struct Probe : Component {
        int awakeCount = 0;
        void Awake() override { ++awakeCount; }
    };
    Probe* probe = nullptr;
    MadeService* made = nullptr;
    {
        // While this scope is open, objects created in it hold back their Awake; closing it
        // releases them. The two pointers are declared outside so they can be checked afterwards.
        World::BuildScope building;
        probe = &GameObject::Create("sceneObject").AddComponent<Probe>();
        made = &MadeService::Instance();
        EXPECT_EQ(made->awakeCount, 1);  // registered and awake before the answer
        EXPECT_EQ(MadeService::Find(), made);
        EXPECT_EQ(probe->awakeCount, 0);  // the scene's own tree keeps waiting
    }
    EXPECT_EQ(probe->awakeCount, 1);
    EXPECT_EQ(made->awakeCount, 1);
}

TEST_F(LifecycleTest, InstanceUsesTheClassesOwnWayOfMakingItself) {
    Templates::Register("Test/SceneService",
                        [](GameObject& root) { root.AddComponent<SceneService>(); });
    SceneService& made = SceneService::Instance();
    // The name comes from the template path, not from OBJECT_NAME, which shows that the class's
    // own CreateInstance was used.
    EXPECT_EQ(made.gameObject().name, "SceneService(Clone)");
    EXPECT_FALSE(made.gameObject().isPersistent());
    EXPECT_EQ(&SceneService::Instance(), &made);
}

TEST_F(LifecycleTest, SingletonKeepsTheFirstInstanceAndALaterCopyDestroysItsOwnObject) {
    GameObject& first = GameObject::Create("first");
    Service& a = first.AddComponent<Service>();
    GameObject& second = GameObject::Create("second");
    Ref<GameObject> secondRef(second);
    second.AddComponent<Service>();
    // The duplicate's object is switched off at once, though it is freed only at the end of the
    // frame, so it does not act in the meantime.
    EXPECT_FALSE(second.activeSelf());
    Step();
    EXPECT_EQ(Service::Find(), &a);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(first.isPersistent());
    EXPECT_EQ(a.awakeCount, 1);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneLoad) {
    SceneManager::Register("One", [] { GameObject::Create("sceneThing"); });
    SceneManager::Register("Two", [] {});
    SceneManager::LoadNow("One");
    GameObject& keeper = GameObject::Create("keeper");
    MarkPersistent(keeper);
    Ref<GameObject> keeperRef(keeper);
    SceneManager::LoadScene("Two");
    Step();
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(GameObject::Find("sceneThing"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
}

namespace {

// Leaves its parent while the parent is being switched off (a pooled effect going home).
class LeavesOnDisable : public Component {
public:
    Transform* home = nullptr;
    void OnDisable() override {
        // Changes the old parent's child list while the engine is still walking it to switch the
        // children off.
        if (home) transform().SetParent(home);
    }
};

// Switches its own object off and on again inside Awake.
class TogglesInAwake : public Recorder {
public:
    TogglesInAwake() : Recorder("t") {}
    void Awake() override {
        Recorder::Awake();
        // Runs while the component is still inside Awake, before its ordinary OnEnable is due. The
        // second switch can enable it early, so the engine must not enable or list it again when
        // Awake returns.
        gameObject().SetActive(false);
        gameObject().SetActive(true);
    }
};

// Switches another tree on (or off) from its own OnEnable (or OnDisable): a walk inside a walk.
class SwitchesOther : public Recorder {
public:
    SwitchesOther() : Recorder("a") {}
    Ref<GameObject> other;
    void OnEnable() override {
        Recorder::OnEnable();
        // The own event is recorded first, so in the list the other tree's events follow it
        // directly.
        if (other) other->SetActive(true);
    }
    void OnDisable() override {
        Recorder::OnDisable();
        if (other) other->SetActive(false);
    }
};

}  // namespace

TEST_F(LifecycleTest, AHookThatSwitchesAnotherTreeLeavesTheOuterWalkWhole) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    // The target is set after AddComponent, so the OnEnable that ran at creation found no target
    // and switched nothing.
    a.AddComponent<SwitchesOther>().other = &b;
    for (const char* label : {"a1", "a2", "a3"})
        GameObject::Create(label, &a.transform()).AddComponent<Recorder>(label);
    for (const char* label : {"b1", "b2"})
        GameObject::Create(label, &b.transform()).AddComponent<Recorder>(label);
    b.SetActive(false);
    a.SetActive(false);
    Step();
    g_events.clear();
    a.SetActive(true);
    // The whole of b's walk sits between a and a1. If the inner walk overwrote the outer one's
    // working list, a1 to a3 would be missing here.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnEnable", "b1.OnEnable", "b2.OnEnable",
                                                  "a1.OnEnable", "a2.OnEnable", "a3.OnEnable"}));
    g_events.clear();
    a.SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnDisable", "b1.OnDisable", "b2.OnDisable",
                                                  "a1.OnDisable", "a2.OnDisable", "a3.OnDisable"}));
}

TEST_F(LifecycleTest, AChildLeavingDuringDeactivationDoesNotSpareItsSiblings) {
    GameObject& pool = GameObject::Create("pool");
    GameObject& parent = GameObject::Create("parent");
    GameObject& leaver = GameObject::Create("leaver", &parent.transform());
    // The leaver is the first child, so when it goes the sibling slides from index 1 to index 0. A
    // walk by plain index would then step past the sibling and leave it active.
    leaver.AddComponent<LeavesOnDisable>().home = &pool.transform();
    GameObject& sibling = GameObject::Create("sibling", &parent.transform());
    sibling.AddComponent<Recorder>("s");
    Step();
    g_events.clear();
    parent.SetActive(false);
    EXPECT_EQ(leaver.parent(), &pool);
    EXPECT_FALSE(sibling.activeInHierarchy());
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"s.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentThatTogglesItsObjectInAwakeIsEnabledOnceAndCanBeDestroyed) {
    GameObject& object = GameObject::Create("object");
    TogglesInAwake& toggler = object.AddComponent<TogglesInAwake>();
    Step();
    EXPECT_EQ(Only("t.OnEnable").size(), 1u);
    EXPECT_EQ(Only("t.Update").size(), 1u);
    Destroy(toggler);
    Step(2);  // a second entry in the frame's list would call the freed component here
    // One Update came from the first frame and one from the frame in which the component was
    // destroyed, which it still takes part in; the last frame must add none.
    EXPECT_EQ(Only("t.Update").size(), 2u);
    EXPECT_EQ(Only("t.OnDestroy").size(), 1u);
}

namespace {

// Counts the steps it has; which ones is set by its subclass.
class StepCounter : public Component {
public:
    // A counter whose step the subclass does not override stays at zero, so a step run by mistake
    // and a step left out both show up in the numbers.
    int fixed = 0, update = 0, late = 0;
};
class OnlyFixed : public StepCounter {
    void FixedUpdate() override { ++fixed; }
};
class OnlyUpdate : public StepCounter {
    void Update() override { ++update; }
};
class OnlyLate : public StepCounter {
    void LateUpdate() override { ++late; }
};
class AllButFixed : public StepCounter {
    void Update() override { ++update; }
    void LateUpdate() override { ++late; }
};
class AllButLate : public StepCounter {
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++update; }
};
// The yardstick: the test compares the other counters with this one's counts.
class AllSteps : public StepCounter {
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++update; }
    void LateUpdate() override { ++late; }
};
// Its class has no steps of its own, its subclass's objects have.
class Between : public StepCounter {};
// Guards against applying to a subclass what was learned about its base: Between has no Update,
// but this class does and must get it each frame.
class BelowBetween : public Between {
    void Update() override { ++update; }
};

}  // namespace

// The frame passes by components whose class has no step of a kind, found out the first time
// it runs; every step a class does have still runs on every frame, whatever it lacks.
TEST_F(LifecycleTest, EveryStepAComponentHasRunsEveryFrameWhateverStepsItLacks) {
    GameObject& object = GameObject::Create("steps");
    struct Expect {
        StepCounter* counter;
        bool fixed, update, late;
    };
    const Expect expected[] = {
        {&object.AddComponent<OnlyFixed>(), true, false, false},
        {&object.AddComponent<OnlyUpdate>(), false, true, false},
        {&object.AddComponent<OnlyLate>(), false, false, true},
        {&object.AddComponent<AllButFixed>(), false, true, true},
        {&object.AddComponent<AllButLate>(), true, true, false},
        {&object.AddComponent<Between>(), false, false, false},
        {&object.AddComponent<BelowBetween>(), false, true, false},
    };
    AllSteps& all = GameObject::Create("all").AddComponent<AllSteps>();
    for (int i = 0; i < 6; ++i)
        Engine::RunFrame(0.02);
    // These checks come first because zero counts would make the comparisons below pass for
    // nothing. The fixed count has just a lower bound, and the others are compared with it, so the
    // test does not depend on the exact number of fixed steps.
    ASSERT_GT(all.fixed, 3);
    ASSERT_EQ(all.update, 6);
    ASSERT_EQ(all.late, 6);
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.counter->TypeName());
        EXPECT_EQ(e.counter->fixed, e.fixed ? all.fixed : 0);
        EXPECT_EQ(e.counter->update, e.update ? all.update : 0);
        EXPECT_EQ(e.counter->late, e.late ? all.late : 0);
    }
}

namespace {

// Overrides no hooks, so attaching it changes nothing but the object's set of components.
class Plain : public Component {};

struct TreeChange {
    const char* what;
    // Changes the tree below `leaf`'s parent; `other` is a root elsewhere.
    void (*apply)(GameObject& leaf, GameObject& other);
};

// Each entry is applied to a freshly built tree whose leaf carries a Recorder, so the GetComponent
// results used here are not null. The lambdas capture nothing, which lets them convert to the
// plain function pointer.
const TreeChange TREE_CHANGES[] = {
    {"a child made",
     [](GameObject& leaf, GameObject&) { GameObject::Create("new", &leaf.transform()); }},
    {"a component attached", [](GameObject& leaf, GameObject&) { leaf.AddComponent<Plain>(); }},
    {"a component disabled",
     [](GameObject& leaf, GameObject&) { leaf.GetComponent<Recorder>()->SetEnabled(false); }},
    {"the object switched off", [](GameObject& leaf, GameObject&) { leaf.SetActive(false); }},
    {"the object marked for destruction", [](GameObject& leaf, GameObject&) { Destroy(leaf); }},
    {"a component marked for destruction",
     [](GameObject& leaf, GameObject&) { Destroy(*leaf.GetComponent<Recorder>()); }},
    {"the object moved first among its siblings",
     [](GameObject& leaf, GameObject&) { leaf.transform().SetAsFirstSibling(); }},
    {"the object moved under another parent",
     [](GameObject& leaf, GameObject& other) { leaf.transform().SetParent(&other.transform()); }},
    {"an object moved in from elsewhere",
     [](GameObject& leaf, GameObject& other) {
         // Makes the other root a sibling of the leaf, so the change enters the tree from outside
         // while the leaf itself stays as it was.
         other.transform().SetParent(leaf.transform().parent());
     }},
};

}  // namespace

// A pass that keeps what it found in a subtree trusts the tree stamp: every change of the
// subtree's shape, activation or components must change the stamp of the subtree's root, and
// changes elsewhere must leave it.
TEST_F(LifecycleTest, EveryChangeOfASubtreeChangesTheStampOfItsRootAndNoOtherTree) {
    for (const TreeChange& change : TREE_CHANGES) {
        SCOPED_TRACE(change.what);
        GameObject& root = GameObject::Create("root");
        GameObject& middle = GameObject::Create("middle", &root.transform());
        // Made before the leaf, so that moving the leaf to first place is a real change of order.
        GameObject::Create("sibling", &middle.transform());
        GameObject& leaf = GameObject::Create("leaf", &middle.transform());
        leaf.AddComponent<Recorder>("leaf");
        GameObject& apart = GameObject::Create("apart");
        GameObject& other = GameObject::Create("other");
        // Read after the tree is fully built, since building it changes the stamps too. Both
        // levels are checked because a change at the leaf must reach its parent and carry on up to
        // the root.
        const uint64_t rootBefore = root.treeStamp(), middleBefore = middle.treeStamp();
        const uint64_t apartBefore = apart.treeStamp();
        change.apply(leaf, other);
        EXPECT_NE(root.treeStamp(), rootBefore);
        EXPECT_NE(middle.treeStamp(), middleBefore);
        EXPECT_EQ(apart.treeStamp(), apartBefore);
        // Lets a pending destruction finish before the next round builds its own tree.
        Step();
    }
    GameObject& still = GameObject::Create("still");
    GameObject::Create("child", &still.transform()).AddComponent<Recorder>("child");
    const uint64_t before = still.treeStamp();
    // These frames include the child's first Start and its Updates, so running hooks alone must
    // not touch the stamp.
    Step(3);
    EXPECT_EQ(still.treeStamp(), before) << "frames that change nothing keep the stamp";
}
