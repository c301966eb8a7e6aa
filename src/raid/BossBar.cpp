// BossBar: when the boss's bar shows, and what it says (see BossBar.h).
#include "raid/BossBar.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "raid/Enemy.h"
#include "raid/GameManager.h"
#include "raid/Map.h"
#include "raid/MapManager.h"
#include "raid/PlayerController.h"

namespace Brindor {
namespace {

// Decides each frame whether a boss is worth showing and mirrors its health and name into the HUD.
// LateUpdate takes the first living, active boss on the placed map, drops it if the player is
// missing, dead or too far away, and records the outcome for shown(). The widgets are touched only
// while a boss remains.
Enemy* LivingBoss(const Map& map) {
    for (const Ref<Enemy>& enemy : map.enemies)
        if (enemy && enemy->isBoss && !enemy->isDead && enemy->gameObject().activeInHierarchy())
            return enemy.get();
    return nullptr;
}

}  // namespace

void BossBar::LateUpdate() {
    GameManager* game = GameManager::Find();
    PlayerController* player = GameManager::Player();
    Map* map = game && game->mapManager ? game->mapManager->placed.get() : nullptr;
    Enemy* boss = map && player && !player->isDead ? LivingBoss(*map) : nullptr;
    if (boss && (boss->Position() - player->Position()).magnitude() > boss->detectRadius)
        boss = nullptr;
    _shown = boss;
    // Switches the object only when its state has to change, not every frame.
    if (bar && bar->activeSelf() != (boss != nullptr)) bar->SetActive(boss != nullptr);
    if (!boss) return;
    if (slider && boss->maxHP > 0)
        slider->SetValue(static_cast<float>(boss->currentHP) / static_cast<float>(boss->maxHP));
    // Without a label the name falls back to the last one written, so the comparison below leaves
    // the text alone.
    const std::string& name = boss->nameText ? boss->nameText->text : _name;
    if (nameText && name != _name) {
        _name = name;
        nameText->text = "首领 " + name;
    }
}

}  // namespace Brindor
