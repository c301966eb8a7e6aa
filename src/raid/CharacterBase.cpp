// CharacterBase: hit points, movement, looks and the two effects (see CharacterBase.h).
#include "raid/CharacterBase.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeCast.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "raid/GameManager.h"
#include "raid/GoodsDataManager.h"
#include "raid/HitFx.h"
#include "raid/RaidSounds.h"
#include "raid/Weapon.h"
#include "shell/PoolManager.h"

namespace Brindor {

// "Nessa" stands at 0 and 2 on purpose: the list is the game's own.
const std::array<const char*, 40> CharacterBase::randomNames{
    "Nessa",   "幸运",   "Nessa",  "阿拉拉",  "Bridget",  "Can",      "Pilar",     "波波",
    "Corbyn",  "熊大大", "熊老二", "熊花花",  "Braelynn", "Steef",    "Burroughs", "啊啊啊",
    "Valiant", "Verlin", "柯丽丽", "Brielle", "Triska",   "莫得莫得", "Xael",      "大力",
    "Shahnaz", "波妮妮", "Honon",  "盖亚~",   "Caoilte",  "芜湖",     "Moon",      "Whitby",
    "白白白",  "小青龙", "玄武",   "六重罪",  "卡布奇洛", "79号",     "Cana",      "努力工作"};

// Every later user of the body, the effects and the skins checks for null or empty, so a character
// that lacks one of them skips that part and still runs.
void CharacterBase::Awake() {
    rb = GetComponent<Rigidbody2D>();
    if (rb) rb->gravityScale = 0;
    collider = GetComponent<Collider2D>();
    dieFx = Resources::Load<Template>(DIE_FX_PATH);
    hitFx = Resources::Load<Template>(HIT_FX_PATH);
    // The loop appends and never clears, and each shared pointer is moved out of the temporary
    // list, so the sprites stay alive as long as skins holds them.
    for (auto& sprite : Resources::LoadAll<Sprite>(SKINS_FOLDER))
        skins.push_back(std::move(sprite));
}

// currentHP is copied from maxHP here, once. A subclass that scales maxHP has to do so before
// calling this, as Enemy::Start does; a later change would leave the character at the old hit
// points.
void CharacterBase::Start() {
    if (weapon) weapon->ResolvePlacedRow();
    currentHP = maxHP;
    if (weapon) weapon->SetWeaponPointImmediate({0, 0});
}

Vector2 CharacterBase::Position() const {
    return Vector2(transform().position());
}

// The test compares squared lengths, 0.01 being 0.1 squared, which saves a square root. dir is not
// normalised, so its length scales the speed: with moveSpeed 3, (1, 0) gives 3 units per second
// and (0.5, 0) gives 1.5.
void CharacterBase::Move(Vector2 dir) {
    Rigidbody2D* body = rb.get();
    if (!body) return;
    body->SetVelocity(dir.sqrMagnitude() > 0.01f ? dir * moveSpeed : Vector2{0, 0});
}

void CharacterBase::GetRandomName() {
    if (!nameText) return;
    const int pick = Random::Range(0, 40);
    // In a raid no two fighters share a name (the list itself holds "Nessa" twice).
    GameManager* game = GameManager::Find();
    nameText->text = game ? game->TakeName(pick) : randomNames[static_cast<size_t>(pick)];
}

void CharacterBase::GetRandomSkin() {
    // The empty check comes first because a range of 0 to 0 holds no valid index.
    if (!skin || skins.empty()) return;
    skin->sprite = skins[Random::Range(0, static_cast<int>(skins.size()))];
}

void CharacterBase::GetDefaultWeapon() {
    if (!weapon) return;
    // The lookup hands out a copy, so damage written to it later, as Enemy::Start does, stays out
    // of the shared table.
    auto fist = GoodsDataManager::Instance().goodsDataScriptObject.GetWeaponDataByName("拳头");
    if (!fist) {
        Log::Warning("没有拳头武器数据，" + gameObject().name + " 保留当前武器");
        return;
    }
    weapon->weaponData = std::move(fist);
    weapon->Init();
}

void CharacterBase::TakeDamage(int32_t damage) {
    if (GameManager::RaidOver()) return;
    // Saturating subtraction: a huge damage value must not wrap the hit points round.
    const int64_t left = static_cast<int64_t>(currentHP) - damage;
    // With 3 hit points and 10 damage left is -7, so 0 is stored and Die follows below.
    currentHP = left < 0 ? 0 : static_cast<int32_t>(left);
    if (hitFx && nameText) {
        // The number hangs beside the label, under the label's parent. Being inside the
        // character's hierarchy is what lets Die find it again.
        Transform* label = nameText->transform().parent();
        GameObject& number = PoolManager::Instance().Get(*hitFx);
        number.transform().SetParent(label, false);
        if (HitFx* fx = number.GetComponent<HitFx>()) fx->Init(damage);
    }
    RaidSounds::PlayHit(transform().position());
    // Dying comes last because it gives the object to the pool. The call is virtual, so an Enemy
    // boss leaves its drop on this path.
    if (currentHP <= 0) Die();
}

void CharacterBase::Die() {
    if (isDead) return;
    // Set before any effect, so a call that comes back here during the steps below returns at
    // once.
    isDead = true;
    // Hit numbers still rising over the character go back to the pool, not off with it.
    for (HitFx* number : GetComponentsInChildren<HitFx>())
        if (number->playing()) number->Finish();
    if (dieFx) PoolManager::Instance().Get(*dieFx, transform().position());
    RaidSounds::PlayDeath(transform().position());
    // The push stays last: the steps above still read this object's children and position.
    PoolManager::Instance().Push(gameObject());
}

CharacterBase* CharacterOf(const Collider2D& collider) {
    return collider.GetComponentInParent<CharacterBase>();
}

namespace {

std::vector<CharacterBase*>& Characters() {
    static std::vector<CharacterBase*> characters;
    return characters;
}

// Collects, in the active part of the tree, the colliders whose character is `owner`.
void CollectOwned(const GameObject& object, const CharacterBase& owner,
                  std::vector<Collider2D*>& out) {
    if (!object.activeInHierarchy()) return;  // out of the world; switching on changes the stamp
    for (const auto& c : object.components()) {
        Collider2D* collider = TypeCast<Collider2D>(c.get());
        if (collider && CharacterOf(*collider) == &owner) out.push_back(collider);
    }
    for (const auto& child : object.children())
        CollectOwned(*child, owner, out);
}

}  // namespace

CharacterBase::CharacterBase() {
    Characters().push_back(this);
}

CharacterBase::~CharacterBase() {
    std::erase(Characters(), this);
}

const std::vector<CharacterBase*>& CharacterBase::All() {
    return Characters();
}

// Which colliders a character answers for depends only on its subtree's shape and components,
// which its tree stamp follows.
const std::vector<Collider2D*>& CharacterBase::OwnColliders() {
    const uint64_t stamp = gameObject().treeStamp();
    if (stamp != _ownCollidersStamp) {
        _ownColliders.clear();
        CollectOwned(gameObject(), *this, _ownColliders);
        _ownCollidersStamp = stamp;
    }
    return _ownColliders;
}

}  // namespace Brindor
