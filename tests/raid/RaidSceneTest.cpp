// The raid scene: the four maps from their level files, the map-load failure path, exit
// passages, the overview zoom, the boss's drop, the HUD's texts and a raid that ends once.
#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "RaidSceneSupport.h"
#include "SceneLookup.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GamePause.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "raid/BackpackManager.h"
#include "raid/BossBar.h"
#include "raid/Bullet.h"
#include "raid/CameraManager.h"
#include "raid/ExitPassage.h"
#include "raid/ExitPointer.h"
#include "raid/HUDView.h"
#include "raid/HitFx.h"
#include "raid/HudCovers.h"
#include "raid/ItemPickup.h"
#include "raid/LootBox.h"
#include "raid/Map.h"
#include "raid/MapManager.h"
#include "raid/MapOverview.h"
#include "raid/RaidKeys.h"
#include "shell/GameJoysticks.h"

using namespace Brindor;

// Helpers over the loaded scene. Those that reach into the placed map need LoadRaid to have
// succeeded, as they dereference what they find; Passage throws on an index the map lacks.
class RaidScene : public RaidSceneTest {
protected:
    static Map& PlacedMap() { return *FindFirst<MapManager>()->placed; }
    static ExitPassage& Passage(int i) { return *PlacedMap().exitPassages.at(i); }
    // Moves an object and brings physics up to date at once, so the next frame's overlaps are
    // taken at the new place and not the old one.
    static void Teleport(Transform& object, Vector3 to) {
        object.SetPosition(to);
        Physics2D::SyncTransforms();
    }
    // Reads a text as the HUD shows it. An object that is not found or carries no Text gives a
    // marker string, so the comparison fails readably where a dereference would crash.
    static std::string Shown(const char* name) {
        GameObject* object = GameObject::Find(name);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
};

// ---- Maps --------------------------------------------------------------------------------

TEST_F(RaidScene, EveryMapLoadsFromItsLevelFileWithFightersBoxesAndPassages) {
    struct Case {
        const char* map;
        bool boss;
    };
    // Each round replaces the scene of the one before. The counts are bounds, not exact sizes, so
    // levels can be edited within them: 15 to 40 enemies and at least 2 allies, 2 passages and 6
    // boxes.
    for (const Case& c :
         {Case{"Map1", false}, Case{"Map2", false}, Case{"Map3", true}, Case{"Map4", true}}) {
        LoadRaid(c.map);
        ASSERT_NE(GameManager::Player(), nullptr) << c.map;
        const Map& map = PlacedMap();
        EXPECT_GE(map.enemies.size(), 15u) << c.map;
        EXPECT_LE(map.enemies.size(), 40u) << c.map;
        EXPECT_GE(map.allies.size(), 2u) << c.map;
        EXPECT_GE(map.exitPassages.size(), 2u) << c.map;
        EXPECT_GE(map.lootBoxes.size(), 6u) << c.map;
        const bool hasBoss = std::any_of(map.enemies.begin(), map.enemies.end(),
                                         [](const Ref<Enemy>& e) { return e && e->isBoss; });
        EXPECT_EQ(hasBoss, c.boss) << c.map;
        // Nothing stands outside the level or inside a wall.
        for (const Ref<Enemy>& enemy : map.enemies) {
            const Vector2 at = enemy->Position();
            EXPECT_TRUE(map.bounds.Contains(at)) << c.map << " " << enemy->gameObject().name;
            // Just the fighter's centre is probed, against colliders on layer 0, and each hit
            // there is reported as a wall.
            for (Collider2D* hit : Physics2D::OverlapPointAll(at, LayerMask::Of(0)))
                ADD_FAILURE() << c.map << ": " << enemy->gameObject().name << " in a wall "
                              << hit->gameObject().name;
        }
        // The camera follows the player, held on the map.
        const Vector2 held = CameraManager::HeldOnMap(
            GameManager::Player()->Position(), FindFirst<CameraManager>()->HalfView(), map.bounds);
        EXPECT_EQ(Vector2(Camera::main()->transform().position()), held) << c.map;
    }
}

TEST_F(RaidScene, AMapNoTemplateCarriesLogsShowsTheToastAndGoesBackToTheMenu) {
    LoadRaid("Map9");
    EXPECT_TRUE(Log::Contains("地图Map9加载异常！"));
    EXPECT_TRUE(Log::Contains("游戏初始化异常"));
    EXPECT_EQ(GameManager::Player(), nullptr);
    // The toast is read half a second in, while it is up; by two seconds in all the menu must have
    // replaced the scene.
    AdvanceSeconds(0.5);
    EXPECT_EQ(Toast(), GameManager::MAP_FAILED_TOAST);
    AdvanceSeconds(1.5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}

TEST_F(RaidScene, AMalformedLevelFileTakesTheSameFailurePath) {
    // Puts a text that breaks off in mid-object under the real level's key, so the load finds it
    // in place of the file.
    Resources::Add<TextAsset>("Brindor/Maps/Map2",
                              std::make_shared<TextAsset>(TextAsset{"Map2", "{\"width\":"}));
    LoadRaid("Map2");
    EXPECT_TRUE(Log::Contains("Brindor/Maps/Map2.tmj"));
    EXPECT_TRUE(Log::Contains("地图Map2加载异常！"));
    AdvanceSeconds(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    Resources::Remove<TextAsset>("Brindor/Maps/Map2");  // the real level again for later tests
}

TEST_F(RaidScene, AMapThatCouldNeverEndTakesTheFailurePathNamingTheField) {
    // Taken before anything replaces the level. Each case parses this text afresh, so one case's
    // change is not carried into the next.
    const std::string real = Resources::Load<TextAsset>("Brindor/Maps/Map2")->text;
    struct Case {
        std::function<void(nlohmann::json&)> mutate;
        const char* logged;
    };
    // Hands each object of type exit to fn, which may change it in place. Layers without an
    // objects list are passed over first, because indexing a missing key on a non-const json would
    // add it.
    const auto exits = [](nlohmann::json& level, const std::function<void(nlohmann::json&)>& fn) {
        for (auto& layer : level["layers"]) {
            if (!layer.contains("objects")) continue;
            auto& objects = layer["objects"];
            for (auto it = objects.begin(); it != objects.end(); ++it) {
                if ((*it)["type"] == "exit") fn(*it);
            }
        }
    };
    const Case cases[] = {
        {[&](nlohmann::json& level) {
             // Retyping the exits leaves the file well formed, so the load gets past parsing and
             // fails on the missing exit alone.
             exits(level, [](nlohmann::json& o) { o["type"] = "wall"; });
         },
         "it has no object of type exit"},
        {[&](nlohmann::json& level) {
             // Relies on extractTime being the first property of an exit; the logged message,
             // which names that field, would not match otherwise.
             exits(level, [](nlohmann::json& o) { o["properties"][0]["value"] = -1; });
         },
         "the exit named exit has extractTime -1 (it must be above 0 seconds)"},
        {[&](nlohmann::json& level) {
             exits(level, [](nlohmann::json& o) {
                 // Replaces the whole property, as its type has to turn to string along with the
                 // value.
                 o["properties"][0] = {
                     {"name", "extractTime"}, {"type", "string"}, {"value", "soon"}};
             });
         },
         "the exit named exit has extractTime \"soon\" (not a number)"},
    };
    for (const Case& c : cases) {
        nlohmann::json level = nlohmann::json::parse(real);
        c.mutate(level);
        Resources::Add<TextAsset>("Brindor/Maps/Map2",
                                  std::make_shared<TextAsset>(TextAsset{"Map2", level.dump()}));
        // All three cases end in the same map failure line, so the log is emptied to keep an
        // earlier case from satisfying this one.
        Log::ClearHistory();
        LoadRaid("Map2");
        EXPECT_TRUE(Log::Contains(std::string("Brindor/Maps/Map2: ") + c.logged)) << c.logged;
        EXPECT_TRUE(Log::Contains("地图Map2加载异常！")) << c.logged;
        AdvanceSeconds(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Main") << c.logged;
    }
    Resources::Remove<TextAsset>("Brindor/Maps/Map2");  // the real level again for later tests
}

// ---- Exit passages ---------------------------------------------------------------------

TEST_F(RaidScene, LeavingAPassageResetsItsCountdownToTheFullTime) {
    LoadRaid("Map1");
    ExitPassage& exit = Passage(0);
    // Set to 10 so the figures hold whatever the level gives: 9.9 seconds inside leave 0.10 on the
    // HUD.
    exit.extractTime = 10;
    Transform& player = GameManager::Player()->transform();
    Teleport(player, exit.transform().position());
    AdvanceSeconds(9.9);
    EXPECT_TRUE(exit.playerInside);
    EXPECT_EQ(Shown("exitTimeText"), "0.10秒");
    // Eight units below the pad's centre is outside it, and two frames let the leaving be noticed
    // and the text be hidden.
    Teleport(player, exit.transform().position() + Vector3{0, -8, 0});
    Step(2);
    EXPECT_FALSE(exit.playerInside);
    EXPECT_FALSE(GameObject::Find("exitTimeText"));
    Teleport(player, exit.transform().position());
    // Had the first 9.9 seconds been kept, the raid would have ended about 0.1 seconds into this
    // stay. It runs to 9.9 again, and the last 0.2 take it past 10.
    AdvanceSeconds(9.9);
    EXPECT_FALSE(GameManager::RaidOver()) << "another full 10 s are needed";
    AdvanceSeconds(0.2);
    EXPECT_TRUE(GameManager::RaidOver());
    EXPECT_EQ(Toast(), "撤离成功!");
    // Extraction sends state 3 to the host once, while giving up by the home button sends none.
    EXPECT_EQ(StatesSent(3), 1);
}

TEST_F(RaidScene, TwoPassagesCountIndependently) {
    LoadRaid("Map1");
    ExitPassage& a = Passage(0);
    ExitPassage& b = Passage(1);
    Transform& player = GameManager::Player()->transform();
    // Uses the level's own times, so the first passage must need more than the 3 seconds spent in
    // it.
    Teleport(player, a.transform().position());
    AdvanceSeconds(3);
    Teleport(player, b.transform().position());
    AdvanceSeconds(1);
    EXPECT_FALSE(a.playerInside);
    // Leaving sets the first timer to 0 rather than holding it at 3, and the second starts from 0
    // on its own.
    EXPECT_FLOAT_EQ(a.timer, 0);
    EXPECT_TRUE(b.playerInside);
    EXPECT_NEAR(b.timer, 1, 0.05f);
}

TEST_F(RaidScene, ASecondColliderOfThePlayerLeavingDoesNotStopTheCountdown) {
    LoadRaid("Map1");
    ExitPassage& exit = Passage(0);
    PlayerController& player = *GameManager::Player();
    // A second collider that moves with the player as its child and sits on the character layer,
    // so the passage has two of them inside.
    GameObject& extra = GameObject::Create("Backpack", &player.transform());
    extra.layer = CHARACTER_LAYER;
    extra.AddComponent<CircleCollider2D>().radius = 0.2f;
    Teleport(player.transform(), exit.transform().position());
    AdvanceSeconds(2);
    extra.SetActive(false);  // one of its colliders leaves
    AdvanceSeconds(1);
    EXPECT_TRUE(exit.playerInside);
    // 2 seconds with both colliders and 1 with the body alone make 3; a reset on the first
    // collider leaving would show about 1 or less.
    EXPECT_NEAR(exit.timer, 3, 0.05f);
}

TEST_F(RaidScene, AnEnemyInAPassageCountsForNothing) {
    LoadRaid("Map1");
    ExitPassage& exit = Passage(0);
    Teleport(PlacedMap().enemies.at(0)->transform(), exit.transform().position());
    Step(3);
    EXPECT_FALSE(exit.playerInside);
}

// ---- A raid ends once ------------------------------------------------------------------

TEST_F(RaidScene, ADeathInTheFadeAfterAnExtractionChangesNothing) {
    LoadRaid("Map1");
    BackpackManager::Instance().AddItem(GoodsRow("铅笔"), 3, false);
    ExitPassage& exit = Passage(0);
    // Half a second of countdown in 0.7 seconds of play leaves the raid won about 0.2 seconds ago,
    // so the calls below come after the ending but before the scene goes.
    exit.extractTime = 0.5f;
    PlayerController& player = *GameManager::Player();
    Teleport(player.transform(), exit.transform().position());
    AdvanceSeconds(0.7);
    ASSERT_EQ(Toast(), "撤离成功!");
    // Snapshot of the save made by the extraction. Three further endings are tried below, and
    // neither the save nor the count of states may change.
    const std::string saved = Prefs::GetString(BackpackManager::BackpackKey, "");
    EXPECT_NE(saved.find("铅笔"), std::string::npos);
    player.TakeDamage(100000);  // the curtain is still fading in: the old scene runs
    player.Die();
    FindFirst<HUDView>()->OnBackHomeBtnClick();
    EXPECT_FALSE(player.isDead);
    EXPECT_EQ(Prefs::GetString(BackpackManager::BackpackKey, ""), saved);
    EXPECT_EQ(StatesSent(3), 1);
    AdvanceSeconds(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}

TEST_F(RaidScene, TheHomeButtonFailsTheRaidWithoutAState) {
    LoadRaid("Map1");
    BackpackManager::Instance().AddItem(GoodsRow("铅笔"), 3, false);
    FindFirst<HUDView>()->backHomeBtn->Press();
    EXPECT_EQ(Toast(), "撤离失败!");
    EXPECT_EQ(StatesSent(3), 0);
    // The 铅笔 were all the backpack held, so failing saves an empty list.
    EXPECT_EQ(Prefs::GetString(BackpackManager::BackpackKey, ""), "{\"items\":[]}");
    AdvanceSeconds(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}

// ---- Boss ------------------------------------------------------------------------------

TEST_F(RaidScene, ABossDropsOneTopQualityGoodAtThePlayersFeetOnce) {
    LoadRaid("Map3");
    Enemy* boss = nullptr;
    for (const Ref<Enemy>& enemy : PlacedMap().enemies)
        if (enemy->isBoss) boss = enemy.get();
    ASSERT_NE(boss, nullptr);
    // The second call meets a boss already dead: it must add neither a drop nor a death effect.
    boss->Die();
    boss->Die();
    EXPECT_EQ(ActiveInPool("ItemPickup"), 1);
    EXPECT_EQ(ActiveInPool("DieFx"), 1);
    ItemPickup* drop = FindFirst<ItemPickup>();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->item->goodsData->goodsQuality, GoodsQuality::Colourful);
    EXPECT_EQ(Vector2(drop->transform().position()), GameManager::Player()->Position());
}

TEST_F(RaidScene, ABossWithoutTopQualityGoodsInTheTableDropsNothing) {
    LoadRaid("Map3");
    // Takes the rows out of the loaded table itself, not a copy, which is why the cache is cleared
    // at the end.
    std::erase_if(Table().goodsDatas,
                  [](const auto& row) { return row->goodsQuality == GoodsQuality::Colourful; });
    for (const Ref<Enemy>& enemy : PlacedMap().enemies)
        if (enemy->isBoss) enemy->Die();
    EXPECT_EQ(ActiveInPool("ItemPickup"), 0);
    EXPECT_TRUE(Log::Contains("首领没有掉落"));
    Resources::ClearCache();
}

// ---- Camera and HUD --------------------------------------------------------------------

TEST_F(RaidScene, TheOverviewShowsTheWholeMapForFiveSecondsAndIgnoresASecondPress) {
    LoadRaid("Map3");
    Camera& camera = *Camera::main();
    CameraManager& manager = *FindFirst<CameraManager>();
    const float size = camera.orthographicSize;
    const Rect bounds = PlacedMap().bounds;
    FindFirst<HUDView>()->OnShowMapBtnClick();
    Step();
    const Vector2 half = manager.HalfView();
    const Vector2 centre = Vector2(camera.transform().position());
    EXPECT_LE(centre.x - half.x, bounds.xMin());
    EXPECT_GE(centre.x + half.x, bounds.xMax());
    EXPECT_LE(centre.y - half.y, bounds.yMin());
    EXPECT_GE(centre.y + half.y, bounds.yMax());
    const float overview = camera.orthographicSize;
    AdvanceSeconds(2);
    // Pressed two seconds in. If this restarted the five seconds, the overview would last to about
    // 7 and the checks at about 5.1 would find it still open.
    FindFirst<HUDView>()->OnShowMapBtnClick();
    EXPECT_FLOAT_EQ(camera.orthographicSize, overview);
    AdvanceSeconds(3.1);
    EXPECT_FLOAT_EQ(camera.orthographicSize, size);
    EXPECT_FALSE(manager.isShowing);
}

TEST_F(RaidScene, TheOverviewMarksExitsUnemptiedBoxesTheBossAndThePlayer) {
    LoadRaid("Map3");
    Map& map = PlacedMap();
    int available = 0;
    for (const Ref<GameObject>& box : map.lootBoxes)
        available += box->GetComponent<LootBox>()->IsAvailable() ? 1 : 0;
    // At least two are needed, so that a box is still marked after one has been emptied.
    ASSERT_GT(available, 1);
    // One box emptied: it drops off the overview.
    for (const Ref<GameObject>& box : map.lootBoxes) {
        LootBox* loot = box->GetComponent<LootBox>();
        if (!loot->IsAvailable()) continue;
        loot->currentItems.clear();
        --available;
        break;
    }
    FindFirst<HUDView>()->OnShowMapBtnClick();
    Step();
    MapOverview& overview = *FindFirst<MapOverview>();
    ASSERT_TRUE(overview.panel->activeSelf());
    using Mark = MapOverview::Mark;
    EXPECT_EQ(overview.Shown(Mark::Exit), static_cast<int>(map.exitPassages.size()));
    EXPECT_EQ(overview.Shown(Mark::Box), available);
    EXPECT_EQ(overview.Shown(Mark::Boss), 1);
    EXPECT_EQ(overview.Shown(Mark::Player), 1);
    // Marks are placed in screen pixels, so an active one outside 0 to the screen's size would not
    // be seen. Hidden ones are not checked.
    for (const auto& child : overview.panel->children()) {
        if (!child->activeSelf()) continue;
        const Vector3 at = child->transform().position();
        EXPECT_TRUE(at.x >= 0 && at.x <= Screen::width() && at.y >= 0 && at.y <= Screen::height())
            << child->name << " at " << at.x << "," << at.y;
    }
    AdvanceSeconds(5.1);
    EXPECT_FALSE(overview.panel->activeSelf());
}

TEST_F(RaidScene, TheHomeQuestionPausesTheRaidAndTakesEveryKeyUntilAnswered) {
    LoadRaid("Map1");
    ExitPassage& exit = Passage(0);
    // The countdown runs for under 4 seconds here, so 10 keep an extraction from ending the raid
    // midway.
    exit.extractTime = 10;
    Teleport(GameManager::Player()->transform(), exit.transform().position());
    Enemy& enemy = *PlacedMap().enemies.at(0);
    AdvanceSeconds(0.5);
    // A bullet and a hit number are set going before the pause, since both change with time and
    // must stop too. The damage of 1 is there to raise the number.
    GameObject& shot = PoolManager::Instance().Get(*Resources::Load<Template>(BULLET_PATH),
                                                   {30, 20, 0}, {0, 0, 0});
    shot.GetComponent<Bullet>()->Initialize({1, 0}, 1, Faction::Allies, 9);
    enemy.TakeDamage(1);
    Step(3);
    auto press = [this](const char* key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        Step();
    };
    press("escape");
    RaidKeys& keys = *FindFirst<RaidKeys>();
    ASSERT_TRUE(keys.isConfirmOpen());
    EXPECT_TRUE(GamePause::IsPaused());
    // Taken with the question already open, so this and the places and scale below must stay as
    // they are.
    const float timer = exit.timer;
    const Vector3 enemyAt = enemy.transform().position();
    const Vector3 shotAt = shot.transform().position();
    HitFx& number = *FindAll<HitFx>().at(0);
    const Vector3 numberScale = number.transform().localScale();
    // The checks below show that M did not open the overview and that none of these keys ended the
    // raid.
    for (const char* key : {"m", "tab", "f", "1"})
        press(key);
    AdvanceSeconds(5);  // longer than a bullet's life and a hit number's pop
    EXPECT_FLOAT_EQ(exit.timer, timer);
    EXPECT_EQ(enemy.transform().position(), enemyAt);
    EXPECT_TRUE(shot.activeSelf());
    EXPECT_EQ(shot.transform().position(), shotAt);
    EXPECT_EQ(number.transform().localScale(), numberScale);
    EXPECT_FALSE(FindFirst<CameraManager>()->isShowing) << "M is the question's, not the map's";
    EXPECT_FALSE(GameManager::RaidOver());
    press("escape");  // no
    EXPECT_FALSE(keys.isConfirmOpen());
    EXPECT_FALSE(GamePause::IsPaused());
    AdvanceSeconds(1);
    EXPECT_NEAR(exit.timer, timer + 1, 0.05f);
    // With the second above this makes three since the answer, which with the frames flown before
    // the pause takes the bullet past its 3 seconds.
    AdvanceSeconds(2);
    EXPECT_FALSE(shot.activeSelf()) << "its 3 s ran out once time ran again";
}

TEST(RaidCameraHold, TheViewStopsAtTheMapsEdgesAndCentresAMapNarrowerThanItself) {
    // The map's middle is (30, 20). With a half view of 12 by 7 the centre may lie from 12 to 48
    // across and from 7 to 33 up, so (59, 39) is held at (48, 33). A half view of 40 needs 80
    // units where the map has 60, so that axis goes to 30, each axis being decided by itself.
    const Rect map{0, 0, 60, 40};
    struct Case {
        Vector2 want, half, expected;
    };
    const Case cases[] = {
        {{30, 20}, {12, 7}, {30, 20}},  // in the middle: the player's place
        {{2, 1}, {12, 7}, {12, 7}},     // a corner: the view's edge on the map's
        {{59, 39}, {12, 7}, {48, 33}},
        {{5, 20}, {40, 7}, {30, 20}},  // wider than the map: centred across, held along
        {{5, 1}, {40, 25}, {30, 20}},
    };
    for (const Case& c : cases) {
        const Vector2 at = CameraManager::HeldOnMap(c.want, c.half, map);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.want.x << "," << c.want.y;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.want.x << "," << c.want.y;
    }
}

class RaidCamera : public RaidScene {
protected:
    // The screen size outlives a test, so the usual 1920 by 1080 is put back here, which also runs
    // after a failed one.
    void TearDown() override {
        Screen::SetSize(1920, 1080);
        RaidScene::TearDown();
    }
};

TEST_F(RaidCamera, NoMapShowsPastItsEdgesAtAnyScreenWhereverThePlayerStands) {
    // Desktop windows and the browser's canvas on a phone (16:9 at a phone's pixels).
    const std::pair<int, int> screens[] = {{1920, 1080}, {1280, 720}, {844, 475}};
    for (const char* name : {"Map1", "Map2", "Map3", "Map4"}) {
        for (const auto& [w, h] : screens) {
            Screen::SetSize(w, h);
            LoadRaid(name);
            const Rect bounds = PlacedMap().bounds;
            CameraManager& manager = *FindFirst<CameraManager>();
            Transform& camera = Camera::main()->transform();
            // The four corners, half a unit in, and the middle. The low side is written as 0.5
            // outright, which takes the map to start at 0.
            const Vector2 spots[] = {{0.5f, 0.5f},
                                     {bounds.xMax() - 0.5f, 0.5f},
                                     {0.5f, bounds.yMax() - 0.5f},
                                     {bounds.xMax() - 0.5f, bounds.yMax() - 0.5f},
                                     bounds.center()};
            for (Vector2 spot : spots) {
                GameManager::Player()->transform().SetPosition({spot.x, spot.y, 0});
                // One frame is all the camera gets, so it must be held on the map at once and not
                // drift there.
                Step();
                const Vector2 half = manager.HalfView();
                const Vector2 at = Vector2(camera.position());
                const std::string where = std::string(name) + " " + std::to_string(w) + "x" +
                                          std::to_string(h) + " at " + std::to_string(spot.x) +
                                          "," + std::to_string(spot.y);
                // The 0.001 allowed is for rounding where the view's edge lies right on the map's.
                EXPECT_GE(at.x - half.x, bounds.xMin() - 1e-3f) << where;
                EXPECT_LE(at.x + half.x, bounds.xMax() + 1e-3f) << where;
                EXPECT_GE(at.y - half.y, bounds.yMin() - 1e-3f) << where;
                EXPECT_LE(at.y + half.y, bounds.yMax() + 1e-3f) << where;
            }
        }
    }
}

TEST_F(RaidScene, TheHudShowsValueInTenThousandsAndACountdownNeverBelowZero) {
    // The value is divided by 10000 and shown to two decimals, so 15000 reads 1.50; a countdown
    // below zero is shown as zero.
    EXPECT_EQ(FormatTenThousands(15000), "1.50万");
    EXPECT_EQ(FormatTenThousands(0), "0.00万");
    EXPECT_EQ(FormatCountdown(-0.3f), "0.00秒");
    EXPECT_EQ(FormatCountdown(9.5f), "9.50秒");
    LoadRaid("Map1");
    BackpackManager::Instance().AddItem(GoodsRow("铅笔"), 150, false);  // 150 x 100
    Step();
    EXPECT_EQ(Shown("currentMoneyText"), "1.50万");
    PlayerController& player = *GameManager::Player();
    // No frame follows, so the HUD's health text must change within the hit itself.
    player.TakeDamage(25);
    EXPECT_EQ(Shown("hpText"), std::to_string(player.maxHP - 25));
    // The passage's countdown as the HUD shows it: a frame that overshoots the end shows 0.
    HUDView& hud = *FindFirst<HUDView>();
    // The text has to be switched on first, as Shown does not find it while it is hidden.
    hud.UpdateExitTimeTextState(true);
    hud.UpdateExitTimeText(-0.02f);
    EXPECT_EQ(Shown("exitTimeText"), "0.00秒");
    hud.UpdateExitTimeText(3.456f);
    EXPECT_EQ(Shown("exitTimeText"), "3.46秒");
}

TEST_F(RaidScene, TheResetButtonCentresBothSticks) {
    LoadRaid("Map1");
    auto* move = FindFirst<FixedJoystick>();
    auto* aim = FindFirst<DynamicJoystick>();
    // Both sticks are pushed, each another way, so a reset that reached just one of them would
    // show.
    move->inputVector = {1, 0};
    aim->inputVector = {0, -1};
    FindFirst<HUDView>()->preventBugsBtn->Press();
    EXPECT_EQ(move->inputVector, (Vector2{0, 0}));
    EXPECT_EQ(aim->inputVector, (Vector2{0, 0}));
}

TEST_F(RaidScene, AStickHeldWhileTheOtherHandGoesHomeLetsGoAndTheSameFingerPlaysOn) {
    LoadRaid("Map1");
    SceneLookup::PointerAt(1, PointerPhase::Down, "MoveJoystick");
    Step();
    SceneLookup::PointerAt(1, PointerPhase::Move, "MoveJoystick", {80, 0});
    Step();
    // A second finger presses and lets go of home while finger 1 gets no Up: its stick is still
    // held when the scene goes.
    SceneLookup::PointerAt(2, PointerPhase::Down, "backHomeBtn");
    SceneLookup::PointerAt(2, PointerPhase::Up, "backHomeBtn");
    Step();
    AdvanceSeconds(2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Main");
    // The held press must go with the scene, leaving finger 1 free to press anew.
    EXPECT_TRUE(EventSystem::PressedPointers().empty());

    // The finger that held the stick presses again, in the menu and back in a raid.
    Input::QueuePointer(1, PointerPhase::Down, 300, 300);
    Input::QueuePointer(1, PointerPhase::Up, 300, 300);
    Step();
    LoadRaid("Map1");
    SceneLookup::PointerAt(1, PointerPhase::Down, "MoveJoystick");
    Step();
    SceneLookup::PointerAt(1, PointerPhase::Move, "MoveJoystick", {80, 0});
    Step();
    // A drag of 80 pixels to the right must move the new scene's stick, which shows the finger is
    // bound to it and not to the old one.
    EXPECT_GT(FindFirst<FixedJoystick>()->GetInput().x, 0.2f);
}

TEST_F(RaidScene, AnEndingWhileTheCurtainThatBroughtTheRaidInStillLiftsLeavesAllTheSame) {
    struct Case {
        const char* ending;
        std::function<void()> end;
    };
    // The endings are functions that look their objects up when called, because each round has a
    // new scene with its own player and HUD.
    const Case cases[] = {
        {"death", [] { GameManager::Player()->Die(); }},
        {"home", [] { FindFirst<HUDView>()->OnBackHomeBtnClick(); }},
        {"extraction", [] { BackpackManager::Instance().ExtractSuccess(); }},
    };
    for (const Case& c : cases) {
        LoadingManager& loading = *LoadingManager::Find();
        loading.loadingMapName = "Map1";
        loading.Load(RAID_SCENE);  // through the curtain, as the menu starts a raid
        // Stops at the frame the raid becomes active, while the curtain is still lifting. The
        // limit of 600 turns a load that does not arrive into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != RAID_SCENE; ++i)
            Step();
        ASSERT_EQ(SceneManager::ActiveSceneName(), RAID_SCENE) << c.ending;
        ASSERT_TRUE(loading.isLoading()) << "the curtain still lifts";
        c.end();
        // Covers the rest of the lift and the whole way back; an ending dropped because a load was
        // still going on would leave the raid scene up.
        AdvanceSeconds(4);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Main") << c.ending;
    }
}

// ---- Reading the fight -------------------------------------------------------------------

TEST_F(RaidScene, NoTwoFightersOfARaidShareANameAndTheListsEndGetsNumbers) {
    LoadRaid("Map4");  // 39 fighters for a list of 40 names that holds one twice
    std::set<std::string> names;
    // insert answers false in second when the name is already there, so one set catches a repeat
    // across enemies, allies and the names drawn later.
    auto take = [&](const CharacterBase& c) {
        const std::string& name = c.nameText->text;
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        EXPECT_NE(name, "我");
    };
    for (const Ref<Enemy>& enemy : PlacedMap().enemies)
        take(*enemy);
    for (const Ref<Allies>& ally : PlacedMap().allies)
        take(*ally);
    GameManager& game = *GameManager::Find();
    // 45 calls are more than the list's 40 names, so they must go past its end, where a name comes
    // back with a number, as Nessa 2 does.
    for (int i = 0; i < 45; ++i) {
        const std::string name = game.TakeName(0);
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_TRUE(names.contains("Nessa 2"));
}

TEST_F(RaidCamera, NameLabelsReadAtFourteenPixelsOrMoreAt1280x720) {
    Screen::SetSize(1280, 720);
    LoadRaid("Map1");
    const Text& label = *PlacedMap().enemies.at(0)->nameText;
    // Turns the font size into screen pixels: canvas units to world by the label's scale, then
    // world to pixels by the screen's height over the view's height, which is twice
    // orthographicSize. If that size were 9, 720 pixels would give 40 a unit, and a label would
    // have to be 0.35 units high.
    const float worldPerCanvasUnit = label.transform().lossyScale().y;
    const float pixelsPerWorldUnit =
        static_cast<float>(Screen::height()) / (2 * Camera::main()->orthographicSize);
    EXPECT_GE(label.fontSize * worldPerCanvasUnit * pixelsPerWorldUnit, 14.0f);
}

TEST_F(RaidScene, TheBossBarShowsNameAndHealthWhileThePlayerIsInItsDetectCircle) {
    LoadRaid("Map3");
    Enemy* boss = nullptr;
    for (const Ref<Enemy>& enemy : PlacedMap().enemies)
        if (enemy->isBoss) boss = enemy.get();
    ASSERT_NE(boss, nullptr);
    BossBar& bar = *FindFirst<BossBar>();
    Step();
    EXPECT_FALSE(bar.bar->activeSelf()) << "the boss is far from the start";
    const Vector3 at = boss->transform().position();
    Teleport(GameManager::Player()->transform(), {at.x + boss->detectRadius - 0.5f, at.y, 0});
    // Takes a quarter of the health, so the bar should read 0.75; the 0.01 allowed covers the
    // whole-number division.
    boss->TakeDamage(boss->maxHP / 4);
    Step();
    ASSERT_TRUE(bar.bar->activeSelf());
    EXPECT_EQ(bar.nameText->text, "首领 " + boss->nameText->text);
    EXPECT_NEAR(bar.slider->value(), 0.75f, 0.01f);
    // The player is still within the circle, so it is the death that hides the bar.
    boss->Die();
    Step();
    EXPECT_FALSE(bar.bar->activeSelf());
}

TEST_F(RaidScene, AnArrowPointsToTheNearestExitWithItsDistanceWhileNoneIsInView) {
    LoadRaid("Map4");  // the exits stand in the corners, far from the start
    ExitPointer& pointer = *FindFirst<ExitPointer>();
    Step();
    ASSERT_TRUE(pointer.marker->activeSelf());
    ExitPassage* nearest = nullptr;
    float best = 1e9f;
    const Vector2 player = GameManager::Player()->Position();
    // Finds the nearest exit by its centre, independently of the pointer. The pointer measures to
    // the pad's edge, so its distance must come out below this one.
    for (const Ref<ExitPassage>& exit : PlacedMap().exitPassages) {
        const float d = (Vector2(exit->transform().position()) - player).magnitude();
        if (d < best) best = d, nearest = exit.get();
    }
    EXPECT_EQ(pointer.pointedAt(), nearest);
    EXPECT_EQ(pointer.distanceText->text, "出口 " + std::to_string(pointer.distance()) + "米");
    EXPECT_LT(pointer.distance(), best);  // to the pad's edge, not its centre
    const Vector3 at = pointer.marker->transform().position();
    EXPECT_TRUE(at.x > 0 && at.x < Screen::width() && at.y > 0 && at.y < Screen::height());
    EXPECT_FALSE(FindFirst<HudCovers>()->CoverAt(Vector2(at)).has_value())
        << "no control covers the arrow at " << at.x << "," << at.y;
    // The arrow turns towards the exit.
    const Vector2 towards = Vector2(nearest->transform().position()) - player;
    // Degrees turned from the right towards up: an exit straight above gives 90, one to the right
    // 0.
    const float angle = std::atan2(towards.y, towards.x) * RAD2DEG;
    EXPECT_NEAR(pointer.arrow->localEulerAngles().z, angle, 3.0f);
    Teleport(GameManager::Player()->transform(), nearest->transform().position());
    Step(2);
    EXPECT_FALSE(pointer.marker->activeSelf()) << "an exit in view needs no arrow";
}

TEST(ExitPointerFrame, TheArrowStandsWhereTheLineLeavesTheFrame) {
    // The frame runs from 100 to 900 across and 100 to 500 up. From (500, 300) on the diagonal the
    // top is 200 away and the right side 400, so the line leaves through the top at (700, 500).
    const Rect frame{100, 100, 800, 400};
    struct Case {
        Vector2 from, direction, expected;
    };
    const Case cases[] = {
        {{500, 300}, {1, 0}, {900, 300}},
        {{500, 300}, {0, -1}, {500, 100}},
        {{500, 300}, {0.70710678f, 0.70710678f}, {700, 500}},
        {{50, 300}, {1, 0}, {50, 300}},  // outside: where it is
    };
    for (const Case& c : cases) {
        const Vector2 at = ExitPointer::OnFrame(c.from, c.direction, frame);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f);
        EXPECT_NEAR(at.y, c.expected.y, 0.01f);
    }
}

TEST_F(RaidScene, AnExitPadOnScreenIsShiftedOutFromUnderTheControls) {
    LoadRaid("Map2");
    // The west wing's passage, low on the screen's left with the player just above it: the
    // move stick would cover it.
    ExitPassage& exit = *PlacedMap().exitPassages.at(1);
    const Vector2 at = Vector2(exit.transform().position());
    Teleport(GameManager::Player()->transform(), {at.x + 8, at.y + 3, 0});
    HudCovers& covers = *FindFirst<HudCovers>();
    Camera& camera = *Camera::main();
    // The pad as a rectangle in screen pixels, from its low and high corners. It is worked out at
    // each call because the camera moves while the pad stays.
    auto padOnScreen = [&] {
        const Vector2 size = exit.GetComponent<BoxCollider2D>()->size;
        const Vector3 low = camera.WorldToScreenPoint({at.x - size.x / 2, at.y - size.y / 2, 0});
        const Vector3 high = camera.WorldToScreenPoint({at.x + size.x / 2, at.y + size.y / 2, 0});
        return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    };
    const Vector2 base =
        CameraManager::HeldOnMap(GameManager::Player()->Position(),
                                 FindFirst<CameraManager>()->HalfView(), PlacedMap().bounds);
    Step();
    // A negative y asks the view to go down, which raises the pad on screen.
    ASSERT_LT(covers.wantedNudge().y, 0.0f) << "the stick covers it unshifted";
    AdvanceSeconds(1.5);
    const Rect pad = padOnScreen();
    // Guards the next check: a pad pushed off below the screen would be clear of the controls too.
    EXPECT_GT(pad.yMax(), 0);
    EXPECT_FALSE(covers.Covers(pad)) << "pad at " << pad.x << "," << pad.y;
    EXPECT_LT(camera.transform().position().y, base.y) << "the view went down to lift it";
}

TEST_F(RaidScene, AnEnemyFightingThePlayerUnderAControlGetsAMarkerAtItsEdge) {
    LoadRaid("Map1");
    Teleport(GameManager::Player()->transform(), {30, 20, 0});
    Step();
    GameObject* ring = GameObject::Find("MoveJoystick");
    ASSERT_NE(ring, nullptr);
    const Vector3 under =
        ring->transform().Find("Ring")->position();  // the ring's centre on screen
    // Turns the ring's place on screen into the world point beneath it, so the enemy stands under
    // the control.
    const Vector3 world = Camera::main()->ScreenToWorldPoint(under);
    Enemy& enemy = *PlacedMap().enemies.at(0);
    Teleport(enemy.transform(), {world.x, world.y, 0});
    // Switched off so its own frame does not overwrite the target and state set here by hand.
    enemy.SetEnabled(false);
    enemy.target = &GameManager::Player()->gameObject();
    enemy.currentState = AiCharacter::EnemyState::Chase;
    Step();
    EXPECT_EQ(FindFirst<HudCovers>()->markersShown(), 1);
    // Place and target stay the same, so the state alone decides whether there is a marker.
    enemy.currentState = AiCharacter::EnemyState::Wander;
    Step();
    EXPECT_EQ(FindFirst<HudCovers>()->markersShown(), 0) << "only a fight is marked";
}

TEST(HudCoverMarkers, AMarkerStandsJustOutsideTheEdgeFacingTheMiddle) {
    // The stick covers 80 to 420 both ways. (400, 200) is 20 from the right edge and 220 from the
    // top, so its marker goes to 420 + 10 = 430 across and keeps its height; (200, 400) is the
    // same upwards.
    const Rect stick{80, 80, 340, 340};  // bottom left
    const Vector2 middle{960, 540};
    struct Case {
        Vector2 point, expected;
    };
    const Case cases[] = {
        {{400, 200}, {430, 200}},  // nearer the right edge: beside it
        {{200, 400}, {200, 430}},  // nearer the top edge: above it
    };
    for (const Case& c : cases) {
        const Vector2 at = HudCovers::MarkerSpot(c.point, stick, middle, 10);
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
    }
}

TEST_F(RaidScene, AControlOverAnExitPadTheViewCannotClearFadesSoEveryPadShows) {
    for (const char* name : {"Map1", "Map2", "Map3", "Map4"}) {
        LoadRaid(name);
        HudCovers& covers = *FindFirst<HudCovers>();
        Camera& camera = *Camera::main();
        int fadedSomewhere = 0;
        for (const Ref<ExitPassage>& exit : PlacedMap().exitPassages) {
            const Vector2 at = Vector2(exit->transform().position());
            // Stands the player 2.5 above the pad's centre and gives the view time to shift before
            // the controls are checked.
            Teleport(GameManager::Player()->transform(), {at.x, at.y + 2.5f, 0});
            AdvanceSeconds(1.5);
            const Vector2 size = exit->GetComponent<BoxCollider2D>()->size;
            const Vector3 low =
                camera.WorldToScreenPoint({at.x - size.x / 2, at.y - size.y / 2, 0});
            const Vector3 high =
                camera.WorldToScreenPoint({at.x + size.x / 2, at.y + size.y / 2, 0});
            const Rect pad{low.x, low.y, high.x - low.x, high.y - low.y};
            for (const Ref<RectTransform>& cover : covers.covers) {
                const auto corners = cover->GetWorldCorners();
                // Corner 0 is the low left and corner 2 the high right, so their difference is the
                // control's size on screen.
                const Rect r{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                             corners[2].y - corners[0].y};
                if (!cover->gameObject().activeInHierarchy() || !r.Overlaps(pad)) continue;
                EXPECT_TRUE(covers.faded(*cover)) << name << " " << exit->gameObject().name
                                                  << " under " << cover->gameObject().name;
                // Counts each overlap, faded or not. The shipped maps must give 0, so the fade
                // check above does its work once an edited level puts an exit under a control.
                ++fadedSomewhere;
            }
        }
        // The shipped levels keep their exits clear of the controls; a fade is for edited ones.
        EXPECT_EQ(fadedSomewhere, 0) << name << ": a control lies over an exit pad";
    }
}
