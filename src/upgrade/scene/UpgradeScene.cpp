// The "WeaponUpgrade" scene: the camera that follows the player, a sky with far hills, the
// ground and platforms of the stage file on one tile grid, the blocks of the stage file with
// their bars and texts, the player with its animation controller and the weapon in hand,
// the screen, and last the game manager that starts it all.
//
// Index: world (camera, backdrop, ground, blocks); the player and its animation
// controller; registration.
#include <cmath>
#include <string>
#include <vector>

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
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Tile.h"
#include "platform/physics/Tilemap.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/DamagedData.h"
#include "shell/ShellUi.h"
#include "upgrade/Block.h"
#include "upgrade/CameraManager.h"
#include "upgrade/DesktopControls.h"
#include "upgrade/GameManager.h"
#include "upgrade/PlayerController.h"
#include "upgrade/Recipe.h"
#include "upgrade/StageData.h"
#include "upgrade/Weapon.h"
#include "upgrade/WeaponCraftingManager.h"
#include "upgrade/scene/UpgradeRegistration.h"

namespace WeaponUpgrade {
namespace {

using namespace ShellUi;

// The view is laid out for a screen 1080 reference pixels tall (any size scales with its
// height): the controls along the bottom reach 385 px up and the top panels 140 px down, so
// the ground sits 420 px from the bottom and a block's whole column (face, bar, rising
// numbers, up to four drop lines: 3.7 units), also on a platform, stays in between.
constexpr float CAMERA_HALF_HEIGHT = 6.1f;      // world units: 88.5 px a unit on 1080 px
constexpr float GROUND_ABOVE_CENTRE = -1.356f;  // the ground line, from the view's centre
constexpr Vector2 CAMERA_OFFSET{0, -GROUND_ABOVE_CENTRE};  // from the player's feet
constexpr float CAMERA_BAND = 0.2f;  // how far a jump or a platform may lift the view
// Ground and hills go on this far past the stage's end walls, so the widest view (a phone's,
// 2.2 times as wide as tall) never shows the sky under the ground at either end.
constexpr float GROUND_MARGIN = 14.0f;        // world units
constexpr Vector2 PLAYER_SIZE{0.6f, 1.2f};    // world units
constexpr Vector3 SHOULDER{0.16f, 0.58f, 0};  // the weapon's pivot (the hand), from the feet
constexpr float BLOCK_SIZE = 1.6f;            // world units
constexpr float DROP_TEXT_BOTTOM = BLOCK_SIZE + 0.8f;  // above the damage numbers' rise
constexpr float REST_ANGLE = 100;                      // the weapon raised over the shoulder
constexpr float ATTACK_CLIP_SECONDS = 0.5f;            // "CharacterAttack" at speed 1
constexpr Color SKY = Color::Hex(0x9ED8FF);
constexpr const char* STAGE_ART = "WeaponUpgrade/Stage/";
constexpr const char* HERO_FRAMES = "WeaponUpgrade/Character/";

// ---- World -------------------------------------------------------------------------------

Transform& BuildCamera(const StageGround& ground) {
    GameObject& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition({0, ground.top + CAMERA_OFFSET.y, -10});
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = CAMERA_HALF_HEIGHT;
    camera.backgroundColor = SKY;
    object.AddComponent<AudioListener>();
    auto& follow = object.AddComponent<CameraManager>();
    follow.offset = CAMERA_OFFSET;
    follow.restHeight = ground.top + CAMERA_OFFSET.y;
    follow.bandHeight = CAMERA_BAND;
    return object.transform();
}

/// Far hills every 16 units along the stage, behind everything.
void BuildBackdrop(const StageGround& ground) {
    GameObject& backdrop = GameObject::Create("Backdrop");
    std::shared_ptr<Sprite> hills = Resources::Load<Sprite>(std::string(STAGE_ART) + "Hills");
    if (!hills) return;
    const float width = hills->worldSize().x;
    for (float x = ground.left - GROUND_MARGIN; x < ground.right + GROUND_MARGIN + width;
         x += width) {
        GameObject& piece = GameObject::Create("Hills", &backdrop.transform());
        piece.transform().SetPosition({x, ground.top + hills->worldSize().y * 0.5f - 0.2f, 5});
        auto& renderer = piece.AddComponent<SpriteRenderer>();
        renderer.sprite = hills;
        renderer.sortingOrder = -20;
    }
}

std::shared_ptr<Tile> StageTile(const char* name) {
    return Resources::Load<Tile>(std::string(STAGE_ART) + name);
}

/// A solid box on the static body: the stage's invisible end walls.
void Wall(const char* name, float x, float y, Vector2 size) {
    GameObject& wall = GameObject::Create(name);
    wall.layer = GROUND_LAYER;
    wall.transform().SetPosition({x, y, 0});
    BoxCollider2D& box = wall.AddComponent<BoxCollider2D>();
    box.size = size;
    // With friction, a player pushing against the wall in mid-air could hang on it instead of
    // sliding down.
    box.friction = 0;
}

void BuildGround(const StageData& stage) {
    GameObject& grid = GameObject::Create("Stage");
    grid.AddComponent<Grid>();
    GameObject& layer = GameObject::Create("Ground", &grid.transform());
    layer.layer = GROUND_LAYER;
    auto& tiles = layer.AddComponent<Tilemap>();
    layer.AddComponent<TilemapRenderer>().sortingOrder = 0;
    layer.AddComponent<TilemapCollider2D>().friction = 0;
    const auto grass = StageTile("Grass");
    const auto dirt = StageTile("Dirt");
    const auto ledge = StageTile("Platform");
    const int top = static_cast<int>(std::floor(stage.ground.top)) - 1;
    for (int x = static_cast<int>(std::floor(stage.ground.left - GROUND_MARGIN));
         x < static_cast<int>(std::ceil(stage.ground.right + GROUND_MARGIN)); ++x) {
        tiles.SetTile({x, top, 0}, grass);
        for (int y = top - 1; y >= top - 6; --y)
            tiles.SetTile({x, y, 0}, dirt);
    }
    for (const StagePlatform& platform : stage.platforms) {
        const int row = static_cast<int>(std::floor(platform.y)) - 1;
        const int from = static_cast<int>(std::floor(platform.x - platform.width / 2));
        for (int x = from; x < from + static_cast<int>(std::ceil(platform.width)); ++x)
            tiles.SetTile({x, row, 0}, ledge);
    }
    const float height = 40;
    Wall("LeftWall", stage.ground.left - 0.5f, stage.ground.top + height / 2, {1, height});
    Wall("RightWall", stage.ground.right + 0.5f, stage.ground.top + height / 2, {1, height});
}

/// A text on the block's world-space canvas, `size` in canvas units (100 to a world unit).
Text& BlockText(const char* name, Transform& canvas, Vector2 at, Vector2 size, float fontSize,
                Color colour) {
    GameObject& object = UI::Create(name, &canvas);
    RectTransform& rect = *UI::RectOf(object);
    // `at` is measured from the middle of the canvas's lower edge in world units; the scale below
    // shrinks only the text's own size. A size of 150 by 110 thus covers 1.5 by 1.1 units.
    rect.Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, at, size);
    rect.SetLocalScale({0.01f, 0.01f, 1});
    Text& text = Label(object, "", fontSize, colour);
    text.raycastTarget = false;
    DarkOutline(object);
    return text;
}

Slider& BlockBar(Transform& canvas) {
    GameObject& bar = UI::Create("HealthBar", &canvas);
    RectTransform& rect = *UI::RectOf(bar);
    // After scaling the bar is 1.5 by 0.22 units, centred 1.85 above the block's foot.
    rect.Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, BLOCK_SIZE + 0.25f}, {150, 22});
    rect.SetLocalScale({0.01f, 0.01f, 1});
    Picture(bar, "UI/Bar/Background").raycastTarget = false;
    GameObject& fill = Box("Fill", bar.transform(), {});
    UI::RectOf(fill)->StretchToParent();
    Picture(fill, "UI/Bar/Fill", Color::Hex(0x3CC46A)).raycastTarget = false;
    auto& slider = bar.AddComponent<Slider>();
    // The slider shows its value by resizing this rectangle, so the fill must exist before it is
    // handed over.
    slider.SetFillRect(UI::RectOf(fill));
    // The bar only displays health; players must not be able to drag it.
    slider.SetInteractable(false);
    return slider;
}

void BuildBlock(const StageBlock& data, const std::shared_ptr<Template>& hitFx) {
    GameObject& object = GameObject::Create(data.name.empty() ? "Block" : data.name);
    object.layer = BLOCK_LAYER;
    object.transform().SetPosition({data.x, data.y, 0});
    GameObject& face = GameObject::Create("Face", &object.transform());
    face.transform().SetLocalPosition({0, BLOCK_SIZE / 2, 0});
    auto& renderer = face.AddComponent<SpriteRenderer>();
    renderer.sprite =
        Resources::Load<Sprite>(std::string(STAGE_ART) + "Block" + std::to_string(data.tier));
    renderer.sortingOrder = 2;
    auto& box = object.AddComponent<BoxCollider2D>();
    box.size = {BLOCK_SIZE, BLOCK_SIZE};
    box.offset = {0, BLOCK_SIZE / 2};
    box.friction = 0;

    GameObject& canvasObject = UI::Create("BlockCanvas", &object.transform());
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.sortingOrder = 3;
    UI::RectOf(canvasObject)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {BLOCK_SIZE, 3});
    Transform& ui = canvasObject.transform();
    auto& block = object.AddComponent<Block>();
    block.maxHP = data.maxHP;
    // Inside the face the hit points, on one line each however large ("HP:" over "1.50亿");
    // the bar just above the face, the damage numbers rising from the face's top edge over
    // the bar, and the drop lines above where the numbers end.
    block.hpText = &BlockText("HpText", ui, {0, BLOCK_SIZE / 2}, {156, 110}, 34, Color::white());
    block.hpText->wrap = false;
    block.hpText->bestFit = true;
    block.hpText->bestFitMinSize = 24;  // 14 px on a 720 px screen
    block.hpText->bestFitMaxSize = 34;
    block.healthBar = &BlockBar(ui);
    block.dropText = &BlockText("DropText", ui, {0, DROP_TEXT_BOTTOM + 0.75f}, {280, 150}, 24,
                                Color::Hex(0xFFF6D8));
    block.dropText->alignment = TextAnchor::LowerCenter;
    block.damageNumberY = BLOCK_SIZE - 0.05f;
    block.parent = &ui;
    block.damagePopupPrefab = hitFx;
    block.dropTable = data.dropTable;
}

// ---- The player ----------------------------------------------------------------------------

std::vector<std::shared_ptr<Sprite>> Frames(const std::string& state, int count) {
    // Loads "<state>_0" up to "<state>_<count - 1>" in order. A frame that fails to load is left
    // out, so the list can be shorter than `count`, or empty.
    std::vector<std::shared_ptr<Sprite>> frames;
    for (int i = 0; i < count; ++i) {
        if (auto frame = Resources::Load<Sprite>(HERO_FRAMES + state + "_" + std::to_string(i)))
            frames.push_back(std::move(frame));
    }
    return frames;
}

/// The weapon held at rest while a state plays.
AnimationCurve Rest() {
    // One key holds the angle for the whole state, so a state that takes over from an attack puts
    // the weapon back at rest wherever the swing left it.
    return {"WeaponPivot", AnimatedProperty::LocalRotationZ, {{0, REST_ANGLE}}};
}

/// Idle, Run, Jump and "CharacterAttack", whose curve swings the weapon from over the
/// shoulder down in front and back; its events bracket the swing and play the sounds.
void BuildAnimator(GameObject& player, SpriteRenderer& body) {
    auto& animator = player.AddComponent<Animator>();
    // The animation advances with the physics steps, which keeps the moving weapon trigger in time
    // with the contact tests.
    animator.updateMode = AnimatorUpdateMode::AnimatePhysics;
    AnimatorState& idle = animator.AddState({"Idle", 0.8f, 1, true, Frames("Idle", 4), {}});
    idle.curves.push_back(Rest());
    AnimatorState& run = animator.AddState({"Run", 0.5f, 1, true, Frames("Run", 6), {}});
    run.curves.push_back(Rest());
    run.events.push_back({0.0f, {}, "PlayMoveSound"});
    // Halfway through the 0.5 s loop, so a step sounds every 0.25 s while running.
    run.events.push_back({0.25f, {}, "PlayMoveSound"});
    AnimatorState& jump = animator.AddState({"Jump", 0.4f, 1, false, Frames("Jump", 2), {}});
    jump.curves.push_back(Rest());
    const float t = ATTACK_CLIP_SECONDS;
    AnimatorState& attack =
        animator.AddState({Weapon::ATTACK_CLIP, t, 1, false, Frames("Attack", 4), {}});
    // Weapon::Attack writes this parameter to fit the clip to the cool-down. The curve and event
    // times below are for speed 1 and stretch with it.
    attack.speedParameter = "AttackSpeed";
    // At speed 1 the weapon draws back to 125 degrees by 0.1 s, sweeps 180 degrees down to -55 by
    // 0.25 s, stays there until 0.35 s and is back at rest at 0.5 s.
    attack.curves.push_back(
        {"WeaponPivot",
         AnimatedProperty::LocalRotationZ,
         {{0, REST_ANGLE}, {t * 0.2f, 125}, {t * 0.5f, -55}, {t * 0.7f, -55}, {t, REST_ANGLE}}});
    attack.events.push_back({0.0f, {}, "AttackStateOpen"});
    // At speed 1 this is 0.15 s, inside the downward sweep.
    attack.events.push_back({t * 0.3f, {}, "PlayAttackSound"});
    attack.events.push_back({t, {}, "AttackStateClose"});
    animator.AddBool("Run");
    animator.AddBool("Idle", true);
    animator.AddBool("Jump");
    animator.AddFloat("AttackSpeed", 1);
    animator.AddTrigger("Attack");
    using Mode = AnimatorConditionMode;
    // No source state is named, so the attack is not tied to Idle, Run or Jump.
    animator.AddTransition({"", Weapon::ATTACK_CLIP, {{Mode::If, "Attack"}}});
    // Without a condition, this waits for the clip to play to its end. No transition leads from
    // the attack to Run or Jump, so those flags take effect only after Idle is reached.
    animator.AddTransition({Weapon::ATTACK_CLIP, "Idle", {}, true, 1.0f});
    for (const char* from : {"Idle", "Run"})
        animator.AddTransition({from, "Jump", {{Mode::If, "Jump"}}});
    for (const char* from : {"Idle", "Jump"})
        animator.AddTransition({from, "Run", {{Mode::If, "Run"}}});
    for (const char* from : {"Run", "Jump"})
        animator.AddTransition({from, "Idle", {{Mode::If, "Idle"}}});
    // Shows a frame at once, since the callback below reports only later changes.
    body.sprite = animator.currentFrame();
    animator.onFrameChanged =
        [target = Ref<SpriteRenderer>(body)](const std::shared_ptr<Sprite>& frame) {
            // The Ref lets the callback notice that the renderer is gone, and a null frame leaves
            // the last picture standing.
            if (target && frame) target->sprite = frame;
        };
}

void BuildWeapon(Transform& player) {
    GameObject& pivot = GameObject::Create("WeaponPivot", &player);
    pivot.layer = PLAYER_LAYER;
    pivot.transform().SetLocalPosition(SHOULDER);
    pivot.transform().SetLocalEulerAngles({0, 0, REST_ANGLE});
    GameObject& weapon = GameObject::Create("Weapon", &pivot.transform());
    weapon.layer = PLAYER_LAYER;
    // The hand sprite points up and right at 45 degrees; turned back, it points along the
    // pivot's x, so the pivot's angle is the weapon's.
    weapon.transform().SetLocalEulerAngles({0, 0, -45});
    auto& renderer = weapon.AddComponent<SpriteRenderer>();
    renderer.sortingOrder = 12;
    auto& blade = weapon.AddComponent<PolygonCollider2D>();
    blade.isTrigger = true;
    auto& held = weapon.AddComponent<Weapon>();
    held.weaponIcon = &renderer;
    held.blockLayers = LayerMask::Of(BLOCK_LAYER);
}

void BuildPlayer(const StagePoint& start) {
    GameObject& player = GameObject::Create("Player");
    player.tag = "Player";
    player.layer = PLAYER_LAYER;
    player.transform().SetPosition({start.x, start.y, 0});
    auto& body = player.AddComponent<Rigidbody2D>();
    // Keeps the player upright when collisions would tip the box over.
    body.freezeRotation = true;
    // Scale and mass set the jump together: an impulse of 15 on mass 1.8 gives about 8.3 units per
    // second, and with a gravity of 9.81 times 1.05 that rises about 3.4 units. Changing either
    // one changes which platforms can be reached.
    body.gravityScale = 1.05f;
    body.SetMass(1.8f);  // the jump's impulse of 15 lifts the feet a little over 3 units
    auto& box = player.AddComponent<BoxCollider2D>();
    box.size = PLAYER_SIZE;
    // Raised by half its height, the box stands on the origin, so the player's position is that of
    // the feet.
    box.offset = {0, PLAYER_SIZE.y / 2};
    box.friction = 0;
    GameObject& look = GameObject::Create("Body", &player.transform());
    look.transform().SetLocalPosition({0, 0.62f, 0});
    auto& renderer = look.AddComponent<SpriteRenderer>();
    renderer.sortingOrder = 10;
    GameObject& feet = GameObject::Create("GroundCheck", &player.transform());
    feet.transform().SetLocalPosition({0, 0, 0});
    // Built before the animator so that the pivot named by its curves already exists.
    BuildWeapon(player.transform());
    BuildAnimator(player, renderer);
    auto& controller = player.AddComponent<PlayerController>();
    controller.groundCheck = &feet.transform();
    controller.groundCheckRadius = 0.12f;
    // Blocks count as ground, so the player can also jump while standing on one. The player's own
    // layer is left out because its box touches the check point at the feet.
    controller.groundLayer = LayerMask::GetMask({GROUND_LAYER, BLOCK_LAYER});
}

void ConfigurePhysics() {
    // BuildWeaponUpgrade calls this first, so physics is installed before the first collider or
    // body is added.
    Physics2D::Install();
    LayerMask::SetLayerName(PLAYER_LAYER, "Player");
    LayerMask::SetLayerName(GROUND_LAYER, "Ground");
    LayerMask::SetLayerName(BLOCK_LAYER, "Block");
    LayerMask::SetLayerName(PICKUP_LAYER, "Pickup");
}

}  // namespace

void BuildWeaponUpgrade() {
    // The item table, backpack and crafting manager are made on first use, once the scene's
    // objects wake: Instance() cannot make one while the scene is still being built.
    ConfigurePhysics();
    // Data that cannot be played as it says (each loader logged the file and the field)
    // opens no game: a toast says so and the menu comes back.
    const std::optional<StageData> loaded = StageData::Load();
    if (!loaded || !WeaponRecipeDatabase::Load(WeaponCraftingManager::RECIPE_PATH)) {
        DamagedDataExit::Build();
        return;
    }
    const StageData& stage = *loaded;
    BuildCamera(stage.ground);
    BuildBackdrop(stage.ground);
    BuildGround(stage);
    const std::shared_ptr<Template> hitFx = Templates::Find(HIT_FX_PATH);
    for (const StageBlock& block : stage.blocks)
        BuildBlock(block, hitFx);
    BuildPlayer(stage.playerStart);
    BuildUpgradeScreen();
    GameObject& manager = GameObject::Create("GameManager");
    manager.AddComponent<DesktopControls>().attackArea = FindFirst<AttackArea>(true);
    manager.AddComponent<GameManager>();  // last: it starts everything above
}

void RegisterUpgrade() {
    // Templates come first, so they are in place by the time the scene can be loaded.
    RegisterUpgradeTemplates();
    SceneManager::Register(UPGRADE_SCENE, BuildWeaponUpgrade);
}

}  // namespace WeaponUpgrade
