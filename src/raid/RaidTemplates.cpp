// RaidTemplates: characters, effects, pickup and bullet (see RaidTemplates.h).
//
// Index: shared pieces; characters; effects and pickup; bullet; registration.
#include "raid/RaidTemplates.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/Allies.h"
#include "raid/Bullet.h"
#include "raid/DieFx.h"
#include "raid/Enemy.h"
#include "raid/HitFx.h"
#include "raid/ItemPickup.h"
#include "raid/PlayerController.h"
#include "raid/RaidLayers.h"
#include "raid/Weapon.h"
#include "shell/ShellUi.h"

namespace Brindor {
namespace {

using namespace ShellUi;

constexpr float BODY_RADIUS = 0.36f;     // world units
// 128 px at 100 px per unit is 1.28 units; times 0.62 the face is about 0.79 wide, a little more
// than the collider's diameter of 0.72.
constexpr float SKIN_SCALE = 0.62f;      // of a 128 px face at 100 px per unit
// At the same 100 px per unit, 1.28 times 0.36 makes the weapon about 0.46 units across.
constexpr float WEAPON_SCALE = 0.36f;    // of a 128 px weapon icon
constexpr float LABEL_HEIGHT = 0.78f;    // world units above the centre
constexpr float CANVAS_UNIT = 0.01f;     // world units per canvas unit of the labels
constexpr float INTERACT_RADIUS = 1.6f;  // world units the player reaches things within
// Label canvas units: 0.30 world units tall, 15 px at 1280x720 where a world unit is 51 px.
constexpr float NAME_FONT = 30;

// Sorting orders of the world, floor to top.
constexpr int ORDER_RING = 8;
constexpr int ORDER_SKIN = 10;
constexpr int ORDER_WEAPON = 11;
constexpr int ORDER_BULLET = 12;
// The pickup's glow takes one less, 5, which still lies above the die mark at 4 and below a
// character's ring at 8. Keep that gap when changing these numbers.
constexpr int ORDER_PICKUP = 6;
constexpr int ORDER_DIE_MARK = 4;

constexpr Color PLAYER_COLOUR = Color::Hex(0xFFC233);
constexpr Color ENEMY_COLOUR = Color::Hex(0xFF4D4D);
constexpr Color ALLY_COLOUR = Color::Hex(0x5FA8FF);

// ---- Shared pieces ---------------------------------------------------------------------

SpriteRenderer& Sprite(GameObject& object, const std::string& path, int order) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    // The leading :: is needed because this function hides the type of the same name. An empty
    // path skips the load, and the renderer starts without a picture, as for the weapon and the
    // pickup's icon.
    if (!path.empty()) renderer.sprite = Resources::Load<::Sprite>(path);
    renderer.sortingOrder = order;
    return renderer;
}

// Nests WeaponPoint, Weapon and BulletSpawnPoint under the character. The scale sits on Weapon, so
// WeaponPoint keeps the character's scale while the spawn point shrinks with the icon. The owner
// stays unset here; BuildCharacter fills it in.
Weapon& BuildWeapon(Transform& character, const char* row) {
    GameObject& point = GameObject::Create("WeaponPoint", &character);
    GameObject& object = GameObject::Create("Weapon", &point.transform());
    object.transform().SetLocalScale({WEAPON_SCALE, WEAPON_SCALE, 1});
    auto& weapon = object.AddComponent<Weapon>();
    weapon.weaponIcon = Sprite(object, "", ORDER_WEAPON);
    weapon.placedRow = row;
    GameObject& spawn = GameObject::Create("BulletSpawnPoint", &object.transform());
    // Measured in the weapon's scaled space: 0.6 times 0.36 is about 0.22 world units from the
    // weapon's centre, just inside the edge of a 128 px icon.
    spawn.transform().SetLocalPosition({0, 0.6f, 0});
    weapon.bulletSpawnPoint = spawn.transform();
    return weapon;
}

Slider& BuildHealthBar(Transform& canvas, Color fill) {
    // In the label's canvas units: 110 by 14 is 1.1 by 0.14 world units. The offset of -34 puts
    // the bar 0.34 below the canvas centre, so 0.78 - 0.34 = 0.44 above the character's centre,
    // clear of the 0.36 body radius.
    GameObject& bar = Box("hpSlider", canvas, {{0.5f, 0.5f}, {0, -34}, {110, 14}});
    Picture(bar, "UI/White", Color{0.08f, 0.07f, 0.12f, 0.8f}).raycastTarget = false;
    GameObject& area = Box("FillArea", bar.transform(), {{0.5f, 0.5f}, {0, 0}, {104, 8}});
    GameObject& fillObject = UI::Create("Fill", &area.transform());
    // Anchored to opposite corners of FillArea, so the full bar covers its 104 by 8 units and
    // leaves a dark border of 3 units on each side.
    UI::RectOf(fillObject)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Picture(fillObject, "UI/White", fill).raycastTarget = false;
    auto& slider = bar.AddComponent<Slider>();
    // The slider only displays health; the pointer must not drag it.
    slider.SetInteractable(false);
    slider.SetFillRect(UI::RectOf(fillObject));
    slider.SetValue(1);
    return slider;
}

Text& BuildLabel(Transform& character, Color colour) {
    // BuildFighter looks this child up by the name "UI" to hang the health bar on it. Renaming it
    // here alone would leave fighters without a bar and raise no error.
    GameObject& canvasObject = UI::Create("UI", &character);
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    RectTransform* rect = UI::RectOf(canvasObject);
    rect->SetSizeDelta({220, 90});
    rect->SetLocalPosition({0, LABEL_HEIGHT, 0});
    // A world-space canvas would otherwise count each unit as a world unit; scaled, 220 by 90
    // becomes 2.2 by 0.9.
    rect->SetLocalScale({CANVAS_UNIT, CANVAS_UNIT, 1});
    GameObject& label =
        Box("nameText", canvasObject.transform(), {{0.5f, 0.5f}, {0, 0}, {240, 44}});
    Text& text = Label(label, "", NAME_FONT, colour);
    text.bold = true;
    DarkOutline(label);
    return text;
}

// Builds what the player, enemies and allies share: body, ring, face, weapon and name label, then
// the TCharacter component that ties them together. TCharacter must have the skin, weapon and
// nameText fields. The colour tints both ring and name.
template <class TCharacter>
TCharacter& BuildCharacter(GameObject& root, Color colour, const char* row) {
    root.layer = CHARACTER_LAYER;
    auto& body = root.AddComponent<Rigidbody2D>();
    body.gravityScale = 0;
    // A push off-centre would otherwise spin the root, and the ring, face and label would turn
    // with it.
    body.freezeRotation = true;
    body.linearDrag = 0;
    auto& circle = root.AddComponent<CircleCollider2D>();
    circle.radius = BODY_RADIUS;
    // With no friction of its own, the circle slides along walls and other characters instead of
    // catching on them.
    circle.friction = 0;

    GameObject& ring = GameObject::Create("Ring", &root.transform());
    Sprite(ring, "Brindor/Character/Ring", ORDER_RING).color = colour;
    GameObject& skin = GameObject::Create("Skin", &root.transform());
    skin.transform().SetLocalScale({SKIN_SCALE, SKIN_SCALE, 1});
    SpriteRenderer& face = Sprite(skin, "Brindor/Character/Face", ORDER_SKIN);

    Weapon& weapon = BuildWeapon(root.transform(), row);
    Text& name = BuildLabel(root.transform(), colour);

    auto& character = root.AddComponent<TCharacter>();
    character.skin = face;
    character.weapon = weapon;
    character.nameText = name;
    // Set last because the character component does not exist yet when BuildWeapon runs.
    weapon.owner = &character;
    return character;
}

// ---- Characters ------------------------------------------------------------------------

void BuildPlayer(GameObject& root) {
    // Calls BuildCharacter directly, not BuildFighter, so the player gets no bar overhead; the HUD
    // has its own health slider.
    auto& player = BuildCharacter<PlayerController>(root, PLAYER_COLOUR, PLAYER_WEAPON);
    player.maxHP = 500;
    player.moveSpeed = 4;
    GameObject& area = GameObject::Create("InteractArea", &root.transform());
    // A layer belongs to a whole object, so the reach needs its own child. SetupRaidLayers lets
    // this layer meet only the interactable one, while the root stays on the character layer for
    // walls, bullets and zones.
    area.layer = INTERACT_LAYER;
    auto& reach = area.AddComponent<CircleCollider2D>();
    reach.isTrigger = true;
    // Two circles touch when their centres are within the sum of their radii: with a pickup's 0.4
    // that is 1.6 + 0.4 = 2 world units.
    reach.radius = INTERACT_RADIUS;
}

// Adds an overhead health bar to the shared character, in the same colour as its ring. TCharacter
// must also have an hpSlider field.
template <class TCharacter>
void BuildFighter(GameObject& root, Color colour, const char* row) {
    auto& fighter = BuildCharacter<TCharacter>(root, colour, row);
    Transform* canvas = root.transform().Find("UI");
    if (canvas) fighter.hpSlider = BuildHealthBar(*canvas, colour);
}

// ---- Effects and pickup ----------------------------------------------------------------

void BuildHitFx(GameObject& root) {
    // Needs a root with a rect, which is why this builder is registered through UiTemplate and the
    // others through Templates.
    UI::RectOf(root)->SetSizeDelta({160, 50});
    Text& text = Label(root, "-0", 34, Color::white());
    text.bold = true;
    auto& outline = root.AddComponent<Outline>();
    outline.effectColor = Color::Hex(0xD22B2B);
    outline.effectDistance = {2, -2};
    root.AddComponent<HitFx>().hitText = text;
}

void BuildDieFx(GameObject& root) {
    Sprite(root, "Brindor/FX/DieMark", ORDER_DIE_MARK);
    root.AddComponent<DieFx>();
}

void BuildPickup(GameObject& root) {
    root.layer = INTERACTABLE_LAYER;
    GameObject& glow = GameObject::Create("Glow", &root.transform());
    Sprite(glow, "Brindor/FX/PickupGlow", ORDER_PICKUP - 1);
    GameObject& icon = GameObject::Create("icon", &root.transform());
    // Only the icon child is scaled; scaling the root would shrink the trigger and the glow too.
    icon.transform().SetLocalScale({0.45f, 0.45f, 1});
    auto& trigger = root.AddComponent<CircleCollider2D>();
    trigger.isTrigger = true;
    trigger.radius = 0.4f;
    root.AddComponent<ItemPickup>().icon = Sprite(icon, "", ORDER_PICKUP);
}

// ---- Bullet ----------------------------------------------------------------------------

void BuildBullet(GameObject& root) {
    root.layer = BULLET_LAYER;
    auto& body = root.AddComponent<Rigidbody2D>();
    // Kinematic, so neither gravity nor a collision pushes the bullet off its path.
    body.bodyType = RigidbodyType2D::Kinematic;
    body.gravityScale = 0;
    auto& trigger = root.AddComponent<CircleCollider2D>();
    // A trigger reports the overlap without shoving the character it touches. SetupRaidLayers lets
    // the bullet layer meet only the character layer.
    trigger.isTrigger = true;
    trigger.radius = 0.14f;
    Sprite(root, "Brindor/Bullet/Bullet", ORDER_BULLET);
    root.AddComponent<Bullet>();
}

}  // namespace

// Ties each path to its builder, so it has to run before anything is created from these paths.
// RegisterRaid calls it first.
void RegisterRaidTemplates() {
    Templates::Register(PLAYER_PATH, BuildPlayer);
    Templates::Register(ENEMY_PATH, [](GameObject& root) {
        BuildFighter<Enemy>(root, ENEMY_COLOUR, ENEMY_WEAPON);
        // Horns on the ring tell an enemy from an ally without its red.
        if (Transform* ring = root.transform().Find("Ring")) {
            // Hung under the ring so the horns follow it; they share its sorting order and stay
            // beneath the face.
            GameObject& horns = GameObject::Create("Horns", ring);
            Sprite(horns, "Brindor/Character/Horns", ORDER_RING).color = ENEMY_COLOUR;
        }
    });
    Templates::Register(ALLIES_PATH, [](GameObject& root) {
        BuildFighter<Allies>(root, ALLY_COLOUR, ALLY_WEAPON);
    });
    UiTemplate::Register(CharacterBase::HIT_FX_PATH, BuildHitFx);
    Templates::Register(CharacterBase::DIE_FX_PATH, BuildDieFx);
    Templates::Register(ItemPickup::TEMPLATE_PATH, BuildPickup);
    Templates::Register(BULLET_PATH, BuildBullet);
}

}  // namespace Brindor
