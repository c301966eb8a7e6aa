// Enemy: difficulty scaling, the player-only search and the boss drop (see Enemy.h).
#include "raid/Enemy.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "raid/DifficultyData.h"
#include "raid/GameManager.h"
#include "raid/GoodsDataManager.h"
#include "raid/ItemPickup.h"
#include "raid/PlayerController.h"
#include "raid/RaidLayers.h"
#include "raid/RaidRecord.h"
#include "raid/Weapon.h"
#include "shell/PoolManager.h"

namespace Brindor {
namespace {

// Scales an enemy from the row of the current difficulty, then hands most of the work to its base
// classes. Start reads the row once, so a later change of difficulty does not touch an enemy
// already started. Update searches before it runs the state, so the state acts on this frame's
// search.
constexpr int32_t BOSS_HP_FACTOR = 50;
constexpr int32_t BOSS_DAMAGE_FACTOR = 2;

const DifficultyData* CurrentDifficulty() {
    DifficultyDataManager& holder = DifficultyDataManager::Instance();
    return holder.GetDifficultyData(holder.currentLevelDifficulty);
}

// Saturating product: a table value times the boss factor never wraps round.
int32_t Times(int32_t value, int32_t factor) {
    // Widening before multiplying keeps the product exact: 50,000,000 times 50 gives
    // 2,500,000,000, which is then capped at 2,147,483,647.
    const int64_t product = static_cast<int64_t>(value) * factor;
    return product > INT32_MAX ? INT32_MAX : static_cast<int32_t>(product);
}

}  // namespace

void Enemy::Awake() {
    dropObj = Resources::Load<Template>(DROP_PATH);
    CharacterBase::Awake();
}

void Enemy::Start() {
    const DifficultyData* row = CurrentDifficulty();
    // Set ahead of AiCharacter::Start and Init, so both run with the scaled maximum; without a row
    // maxHP keeps its value.
    if (row) maxHP = isBoss ? Times(row->hp, BOSS_HP_FACTOR) : row->hp;
    AiCharacter::Start();
    StartAs(Faction::Enemy, ENEMY_TAG);
    Init();
    if (row && weapon && weapon->weaponData)
        weapon->weaponData->damage = isBoss ? Times(row->damage, BOSS_DAMAGE_FACTOR) : row->damage;
}

void Enemy::Update() {
    SearchTarget(/*playerOnly=*/true);
    RunState(Time::deltaTime());
}

void Enemy::Die() {
    // Both isDead checks come before the base Die, so a call on an enemy already dead adds no
    // count and no second drop.
    if (!isDead) RaidRecord::EnemyBeaten();
    if (isBoss && !isDead) {
        PlayerController* player = GameManager::Player();
        auto drop = GoodsDataManager::Instance().goodsDataScriptObject.GetRandomGoodsByQuality(
            GoodsQuality::Colourful);
        if (!drop) {
            Log::Warning("首领没有掉落：物品表里没有多彩品质的物品");
        } else if (dropObj && player) {
            GameObject& pickup =
                PoolManager::Instance().Get(*dropObj, player->transform().position(), {0, 0, 0});
            if (ItemPickup* item = pickup.GetComponent<ItemPickup>())
                item->Init(std::make_shared<InventoryItem>(*drop));
        }
    }
    CharacterBase::Die();
}

}  // namespace Brindor
