// MapOverview: placing the overview's marks (see MapOverview.h).
#include "raid/MapOverview.h"

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/CameraManager.h"
#include "raid/Enemy.h"
#include "raid/ExitPassage.h"
#include "raid/GameManager.h"
#include "raid/LootBox.h"
#include "raid/Map.h"
#include "raid/MapManager.h"
#include "raid/PlayerController.h"
#include "shell/ShellUi.h"

namespace Brindor {
namespace {

struct Look {
    const char* caption;
    Color colour;
    float size;  // canvas units
};

Look LookOf(MapOverview::Mark kind) {
    switch (kind) {
        case MapOverview::Mark::Exit:
            return {"出口", Color::Hex(0x3CC46A), 46};
        case MapOverview::Mark::Box:
            return {"", Color::Hex(0xFFD24A), 26};
        case MapOverview::Mark::Boss:
            return {"首领", Color::Hex(0xFF4D4D), 40};
        case MapOverview::Mark::Player:
            return {"我", Color::Hex(0xFFC233), 40};
    }
    return {"", Color::white(), 30};
}

}  // namespace

// Looks only at the first _used slots, since the hidden ones behind them keep the kind they last
// had.
int MapOverview::Shown(Mark kind) const {
    int count = 0;
    for (size_t i = 0; i < _used; ++i)
        count += _marks[i].kind == kind ? 1 : 0;
    return count;
}

// Grows the pool until the index exists. The reference holds only until the next growth, because
// push_back may move the vector's elements.
MapOverview::Placed& MapOverview::MarkAt(size_t index) {
    while (_marks.size() <= index) {
        using namespace ShellUi;
        GameObject& object = Box("Mark" + std::to_string(_marks.size()), panel->transform(),
                                 {{0, 0}, {0, 0}, {40, 40}});
        Image& image = Picture(object, "UI/White");
        image.raycastTarget = false;
        GameObject& caption = Box("Caption", object.transform(), {{0.5f, 1}, {0, 26}, {160, 40}});
        Text& label = Label(caption, "", 30, Color::white());
        label.bold = true;
        label.raycastTarget = false;
        DarkOutline(caption);
        // The new slot keeps labelled at false, so the first Put that takes it sets its colour,
        // caption and size.
        _marks.push_back({&object, &image, &label});
    }
    return _marks[index];
}

// `used` is one cursor shared by all kinds in a frame: it moves on by one per mark, so slots fill
// without gaps. Without a camera no slot is taken.
void MapOverview::Put(Mark kind, Vector3 world, size_t& used) {
    Camera* camera = Camera::main();
    if (!camera) return;
    Placed& mark = MarkAt(used++);
    // A slot is restyled only when its kind changes. With two exits, three boxes, a boss and the
    // player, the boss has slot 5; once a box is emptied it moves to slot 4, which turns from a
    // box into a boss mark. The labelled test is needed because a fresh slot's kind is already
    // Player and would otherwise pass as styled.
    if (!mark.labelled || mark.kind != kind) {
        const Look look = LookOf(kind);
        mark.kind = kind;
        mark.labelled = true;
        mark.image->color = look.colour;
        mark.label->text = look.caption;
        if (auto* rect = UI::RectOf(*mark.object)) rect->SetSizeDelta({look.size, look.size});
    }
    mark.object->SetActive(true);
    const Vector3 at = camera->WorldToScreenPoint(world);
    // The screen point is used directly as the mark's position, with its depth dropped.
    mark.object->transform().SetPosition({at.x, at.y, 0});
}

// Places the marks anew each frame while the overview shows, so an emptied box or a dead boss
// loses its mark without having to report anything.
void MapOverview::LateUpdate() {
    if (!panel) return;
    GameManager* game = GameManager::Find();
    const bool showing = game && game->cameraManager && game->cameraManager->isShowing;
    if (panel->activeSelf() != showing) panel->SetActive(showing);
    // The marks are children of the panel, so switching it off hides them and they need no work
    // until it returns.
    if (!showing) return;
    Map* map = game->mapManager ? game->mapManager->placed.get() : nullptr;
    size_t used = 0;
    if (map) {
        for (const Ref<ExitPassage>& exit : map->exitPassages)
            if (exit) Put(Mark::Exit, exit->transform().position(), used);
        for (const Ref<GameObject>& box : map->lootBoxes) {
            // An entry may be an empty marker without a LootBox component; it gets no mark.
            LootBox* loot = box ? box->GetComponent<LootBox>() : nullptr;
            if (loot && loot->IsAvailable()) Put(Mark::Box, box->transform().position(), used);
        }
        for (const Ref<Enemy>& enemy : map->enemies)
            if (enemy && enemy->isBoss && !enemy->isDead && enemy->gameObject().activeInHierarchy())
                Put(Mark::Boss, enemy->transform().position(), used);
    }
    // Stands outside the map test, so the player is marked even when no map is placed.
    if (PlayerController* player = GameManager::Player())
        Put(Mark::Player, player->transform().position(), used);
    // Slots beyond this frame's count are left from a frame with more marks; they are hidden and
    // kept for reuse.
    for (size_t i = used; i < _marks.size(); ++i)
        if (_marks[i].object) _marks[i].object->SetActive(false);
    _used = used;
}

}  // namespace Brindor
