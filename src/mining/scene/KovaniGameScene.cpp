// The "KovaniGame" scene: the camera that follows the digger, the level's three tile layers on
// one grid, the digger with its ground checker and hand, the two traders at the surface, and
// the screen: input panel (sticks, buttons, docker strip, trader buttons), money block and
// the effects layer on its own pixel-exact canvas.
//
// Index: world (camera, level, digger, traders); screen (input panel, docker, money, effects);
// registration.
#include <string>
#include <vector>

#include "mining/character/GroundChecker.h"
#include "mining/character/Npcs.h"
#include "mining/character/PlayerController.h"
#include "mining/container/KovaniApp.h"
#include "mining/map/KovaniMap.h"
#include "mining/model/WeaponModel.h"
#include "mining/scene/CameraFollow.h"
#include "mining/scene/MiningRegistration.h"
#include "mining/scene/MiningUi.h"
#include "mining/ui/Effects.h"
#include "mining/ui/GameInputPanel.h"
#include "mining/ui/PackageViews.h"
#include "mining/ui/SealedHint.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Grid.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Tilemap.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "shell/KeyPrompt.h"

namespace KovaniWorld {

namespace {

using namespace ShellUi;
using namespace MiningUi;

// Builds the mining scene in code, object by object, each time the scene is loaded.
// BuildKovaniGame sets the order: weapon templates and physics first, then the camera, the level,
// the digger and the traders, and last the two canvases. The builders pass little to each other:
// the camera and the digger come back as transforms, and other parts are joined afterwards by
// object name. Names such as MineMap, GameInputPanel and SealedHint must therefore match between
// the builder that creates them and the lookup in BuildKovaniGame.
constexpr float CAMERA_HALF_HEIGHT = 6.5f;    // world units
constexpr Vector3 PLAYER_START{0, 3.05f, 0};  // the feet just over the surface
constexpr Vector2 PLAYER_SIZE{0.7f, 0.9f};    // world units; fits a one-cell tunnel
constexpr float SURFACE_Y = 3.0f;             // top of the highest dirt row
// Spans x from -30 to 30 and y from -51 to 14, and replaces CameraFollow's default bounds. With a
// half height of 6.5 the view's centre can rise no higher than 14 - 6.5 = 7.5. The -51 counts only
// while the camera has no floor map.
constexpr Rect LEVEL_VIEW{-30, -51, 60, 65};  // what the camera may show
constexpr Color SKY = Color::Hex(0x8FD3FF);
constexpr const char* DIGGER_FRAMES = "KovaniWorld/Character/Digger/";

// ---- World -----------------------------------------------------------------------------

Transform& BuildCamera() {
    GameObject& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    // Only a first position: CameraFollow jumps to its target in Start. The z of -10 holds the
    // camera back from the digger and the traders, which stand at z 0.
    object.transform().SetPosition({0, 2, -10});
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = CAMERA_HALF_HEIGHT;
    camera.backgroundColor = SKY;
    object.AddComponent<AudioListener>();
    object.AddComponent<CameraFollow>().bounds = LEVEL_VIEW;
    return object.transform();
}

// Makes one layer as a child of the grid, so the three layers share its cells. Sorting orders have
// to stay in step across the scene: backdrop -10, mine 0, cracks 1, traders 5, digger's body 10,
// pickaxe 12. A layer above 10 would cover the digger.
Tilemap& TileLayer(const char* name, Transform& grid, int sortingOrder, Color tint) {
    GameObject& layer = GameObject::Create(name, &grid);
    auto& tilemap = layer.AddComponent<Tilemap>();
    tilemap.color = tint;
    layer.AddComponent<TilemapRenderer>().sortingOrder = sortingOrder;
    return tilemap;
}

void BuildLevel() {
    GameObject& grid = GameObject::Create("KovaniMap");
    grid.AddComponent<Grid>();
    // The backdrop shows, darkened, where tiles have been dug out; only the mine layer blocks.
    TileLayer("BackgroundMap", grid.transform(), -10, Color{0.42f, 0.36f, 0.34f, 1});
    Tilemap& mine = TileLayer("MineMap", grid.transform(), 0, Color::white());
    mine.gameObject().AddComponent<TilemapCollider2D>().friction = 0;
    TileLayer("CrackMap", grid.transform(), 1, Color::white());
    // Added after the layers, so all three already hang under the grid when this component
    // arrives.
    grid.AddComponent<KovaniMap>();
}

// Tries state_0 up to state_(count - 1) and leaves out pictures that fail to load, so the result
// can be shorter than count and later frames move up. With Run_2 missing, Frames("Run", 6) returns
// five pictures and Run_3 takes index 2.
std::vector<std::shared_ptr<Sprite>> Frames(const std::string& state, int count) {
    std::vector<std::shared_ptr<Sprite>> frames;
    for (int i = 0; i < count; ++i) {
        if (auto frame = Resources::Load<Sprite>(DIGGER_FRAMES + state + "_" + std::to_string(i)))
            frames.push_back(std::move(frame));
    }
    return frames;
}

void BuildDiggerBody(Transform& player) {
    GameObject& body = GameObject::Create("Body", &player);
    body.transform().SetLocalPosition({0, 0.47f, 0});
    auto& renderer = body.AddComponent<SpriteRenderer>();
    renderer.sortingOrder = 10;
    auto& animator = body.AddComponent<Animator>();
    animator.AddState({"Idle", 0.8f, 1, true, Frames("Idle", 4), {}});
    animator.AddState({"Run", 0.5f, 1, true, Frames("Run", 6), {}});
    animator.AddState({"Jump", 0.4f, 1, false, Frames("Jump", 4), {}});
    // Starts as true because both Idle and Run leave for Jump when it is false; a false start
    // would show a jump before the first ground check.
    animator.AddBool("Grounded", true);
    animator.AddBool("Running");
    using Mode = AnimatorConditionMode;
    for (const char* from : {"Idle", "Run"})
        animator.AddTransition({from, "Jump", {{Mode::IfNot, "Grounded"}}});
    // Landing leads to Idle even at a run; the Running flag then takes the animator on to Run.
    animator.AddTransition({"Jump", "Idle", {{Mode::If, "Grounded"}}});
    animator.AddTransition({"Idle", "Run", {{Mode::If, "Running"}}});
    animator.AddTransition({"Run", "Idle", {{Mode::IfNot, "Running"}}});
    // The callback below is set only after the states exist and reports later changes, so the
    // first picture is put in place by hand.
    renderer.sprite = animator.currentFrame();
    // The callback holds a Ref and tests it, so a frame change that arrives after the renderer has
    // gone does nothing.
    animator.onFrameChanged =
        [target = Ref<SpriteRenderer>(renderer)](const std::shared_ptr<Sprite>& frame) {
            if (target) target->sprite = frame;
        };
}

// The physics body and the solid box sit on the root, while the picture, the ground checker and
// the hand are children and move with it. Rotation is frozen so that a knock cannot tip the box
// and swing the checker out from under the feet. PlayerController comes last, when all three
// children exist.
Transform& BuildPlayer() {
    GameObject& player = GameObject::Create("Player");
    player.tag = "Player";
    player.layer = PLAYER_LAYER;
    player.transform().SetPosition(PLAYER_START);
    auto& body = player.AddComponent<Rigidbody2D>();
    body.freezeRotation = true;
    // The digger's origin is its feet, so the restore button's (0, 3) stands it on the
    // surface rather than half inside the top row of tiles.
    auto& box = player.AddComponent<BoxCollider2D>();
    box.size = PLAYER_SIZE;
    // Lifts the box by half its height, 0.45, so it reaches from the origin at the feet to 0.9
    // above them.
    box.offset = {0, PLAYER_SIZE.y / 2};
    box.friction = 0;  // slides along walls instead of sticking to them mid-jump
    BuildDiggerBody(player.transform());

    GameObject& checker = GameObject::Create("GroundChecker", &player.transform());
    checker.layer = PLAYER_LAYER;
    auto& feet = checker.AddComponent<BoxCollider2D>();
    feet.isTrigger = true;
    // A thin strip, 0.595 wide and reaching 0.06 above and below the feet. Being narrower than the
    // 0.7 body, it stays about 0.05 clear of a wall the digger leans on, so the wall does not
    // count as ground. At the start height of 3.05 it reaches down to 2.99, just into the surface
    // at 3.0.
    feet.size = {PLAYER_SIZE.x * 0.85f, 0.12f};
    feet.offset = {0, 0};
    checker.AddComponent<GroundChecker>();

    GameObject::Create("Hand", &player.transform())
        .transform()
        .SetLocalPosition({0.05f, PLAYER_SIZE.y / 2, 0});
    player.AddComponent<PlayerController>();
    return player.transform();
}

template <class TTrader>
void BuildTrader(const char* name, const char* sprite, float x) {
    GameObject& trader = GameObject::Create(name);
    trader.layer = NPC_LAYER;
    trader.transform().SetPosition({x, SURFACE_Y + 0.75f, 0});
    auto& renderer = trader.AddComponent<SpriteRenderer>();
    renderer.sprite = Resources::Load<Sprite>(sprite);
    renderer.sortingOrder = 5;
    auto& area = trader.AddComponent<BoxCollider2D>();
    area.isTrigger = true;
    // The trigger reaches 1.3 to each side and 0.8 up and down from the trader's centre at y 3.75,
    // so it covers y 2.95 to 4.55 and meets a digger standing on the surface. For the trader at x
    // -7 that is x -8.3 to -5.7, which leaves the start at x 0 outside.
    area.size = {2.6f, 1.6f};
    trader.AddComponent<TTrader>();
}

// ---- Screen ----------------------------------------------------------------------------

void BuildStick(const char* name, Transform& panel, Spot spot, const char* knobSprite) {
    GameObject& stick = Box(name, panel, spot);
    Picture(stick, "UI/Joystick/Ring");
    auto& joystick = stick.AddComponent<Joystick>();
    // Both sizes scale with the ring: a 340 ring gives a range of 122.4 and a knob 142.8 across.
    // At full tilt the knob's edge is 193.8 from the centre, a little past the ring's own 170.
    joystick.handleRange = spot.size.x * 0.36f;
    GameObject& knob = Box("Handle", stick.transform(), {{0.5f, 0.5f}, {0, 0}, spot.size * 0.42f});
    Image& image = Picture(knob, knobSprite);
    image.preserveAspect = true;
    // The knob lies over the ring that holds the Joystick, so it lets presses through to it.
    image.raycastTarget = false;
    joystick.handle = UI::RectOf(knob);
}

void BuildDocker(Transform& panel) {
    Transform& content =
        // Tall enough for the list's padding above and below a slot: nothing of it is cut.
        ScrollList("DockerView", panel, {{0.5f, 1}, {60, -102}, {1060, 176}}, {128, 128}, 0, 12);
    // ScrollList returns the content, and the view is two levels above it. The button and
    // DockerView belong on the view, because anything added to the content would become part of
    // the scrolling list.
    GameObject& docker = content.parent()->parent()->gameObject();
    KeyPrompt::AddToButton(
        SoundButton(Box("PackageBtn", docker.transform(), {{0, 0.5f}, {-80, 0}, {130, 130}}),
                    "背包", "UI/Button/Secondary", 30),
        GameKeys::Mining, "bag", "背包", "\n");
    docker.AddComponent<DockerView>();
}

void BuildInputPanel(Transform& canvas) {
    GameObject& panel = Fill("GameInputPanel", canvas);
    Transform& t = panel.transform();
    BuildStick("MoveJoystick", t, {{0, 0}, {250, 250}, {340, 340}}, "UI/Joystick/Knob");
    BuildStick("AttackJoystick", t, {{1, 0}, {-250, 250}, {340, 340}}, "UI/Joystick/Knob");
    SoundButton(Box("JumpBtn", t, {{1, 0}, {-250, 560}, {170, 170}}), "跳", "UI/Button/Primary",
                44);
    SoundButton(Box("HomeBtn", t, {{0, 1}, {90, -90}, {130, 110}}), "主页", "UI/Button/Secondary",
                30);
    KeyPrompt::AddToButton(SoundButton(Box("RestoreBtn", t, {{0, 1}, {240, -90}, {130, 110}}),
                                       "回城", "UI/Button/Secondary", 30),
                           GameKeys::Mining, "town", "回城", "\n");
    BuildDocker(t);
    // The two trade buttons share one spot and one key action, which works because the traders'
    // areas lie far apart (they end at x -5.7 and begin at x 5.7), so the digger cannot stand in
    // both. Both start hidden.
    GameObject& trade = Box("InteractionBtns", t, {{1, 0.5f}, {-330, 250}, {280, 110}});
    GameObject& sell = Box("SellBtn", trade.transform(), {{0.5f, 0.5f}, {0, 0}, {280, 110}});
    KeyPrompt::AddToButton(SoundButton(sell, "出售矿石", "UI/Button/Primary", 34), GameKeys::Mining,
                           "trade", "出售矿石");
    GameObject& shop = Box("WeaponBtn", trade.transform(), {{0.5f, 0.5f}, {0, 0}, {280, 110}});
    KeyPrompt::AddToButton(SoundButton(shop, "镐子商店", "UI/Button/Primary", 34), GameKeys::Mining,
                           "trade", "镐子商店");
    sell.SetActive(false);
    shop.SetActive(false);
    GameObject& hint = Box("SealedHint", t, {{0, 1}, {560, -90}, {560, 80}});
    Picture(hint, "UI/Panel");
    TextBox("Text", hint.transform(), {{0.5f, 0.5f}, {0, 0}, {520, 70}}, SealedHint::HINT, 32, INK);
    hint.SetActive(false);
    panel.AddComponent<GameInputPanel>();
}

void BuildScreen() {
    // Effects draw over the controls, so a gain or a hit under a stick or button still shows.
    Canvas& effects = UI::CreateCanvas("EffectCanvas", 11, /*scaleWithScreen=*/false);
    effects.gameObject().AddComponent<EffectLayer>();

    Canvas& screen = UI::CreateCanvas("GameCanvas", 10);
    BuildInputPanel(screen.transform());
    // Instantiate may return null, and then the screen simply has no money block. The template
    // comes from RegisterMiningTemplates, which has to run before this scene is built.
    GameObject* money = Instantiate("KovaniWorld/UI/MoneyBlock", &screen.transform());
    if (money) {
        money->name = "MoneyBlock";
        UI::RectOf(*money)->Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-210, -80}, {330, 90});
    }
}

}  // namespace

void BuildKovaniGame() {
    // The pickaxe templates take their names from the weapon table, so the model must already be
    // available from the app here. Registering them first means they exist before any object of
    // the scene does.
    RegisterWeaponTemplates(*KovaniApp::Interface().GetModel<WeaponModel>());
    Physics2D::Install();
    Transform& camera = BuildCamera();
    BuildLevel();
    Transform& player = BuildPlayer();
    auto* follow = camera.gameObject().GetComponent<CameraFollow>();
    follow->target = &player;
    // Found by the name BuildLevel gave it. If it is null, the camera falls back to the lower edge
    // of its bounds.
    Tilemap* mine = GameObject::Find("MineMap")
                        ? GameObject::Find("MineMap")->GetComponent<Tilemap>()
                        : nullptr;
    follow->floor = mine;
    BuildTrader<SellNpc>("SellNpc", "KovaniWorld/Character/SellNpc", -7);
    BuildTrader<WeaponNpc>("WeaponNpc", "KovaniWorld/Character/WeaponNpc", 7);
    BuildScreen();
    if (GameObject* panel = GameObject::Find("GameInputPanel")) {
        // This component sits on the panel, which stays active, because the hint box it is handed
        // starts switched off. It is added here and not in BuildInputPanel since it also needs the
        // mine layer and the digger.
        auto& sealed = panel->AddComponent<SealedHint>();
        sealed.mine = mine;
        sealed.player = &player;
        if (Transform* hint = panel->transform().Find("SealedHint"))
            sealed.hint = &hint->gameObject();
    }
}

void RegisterMining() {
    RegisterMiningTemplates();
    SceneManager::Register(KOVANI_SCENE, BuildKovaniGame);
}

}  // namespace KovaniWorld
