// HudCovers: the shift for exit pads and the markers for covered fighters (see HudCovers.h).
#include "raid/HudCovers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "raid/CameraManager.h"
#include "raid/Enemy.h"
#include "raid/ExitPassage.h"
#include "raid/GameManager.h"
#include "raid/Map.h"
#include "raid/MapManager.h"
#include "raid/PlayerController.h"
#include "shell/ShellUi.h"

namespace Brindor {
namespace {

// Gives the control's bounds in the same pixel space as the pads and points it is tested against.
// Taking the smallest and largest of all four corners keeps width and height from going negative
// when the control is rotated or mirrored. An inactive control yields nothing, so callers treat it
// as covering nothing.
std::optional<Rect> ScreenRectOf(const RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) return std::nullopt;
    const std::array<Vector3, 4> c = rect.GetWorldCorners();
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Null while the game, its map manager or the placed map is absent; callers must test for it each
// frame.
Map* PlacedMap() {
    GameManager* game = GameManager::Find();
    return game && game->mapManager ? game->mapManager->placed.get() : nullptr;
}

bool Fighting(const AiCharacter& c) {
    return !c.isDead && c.gameObject().activeInHierarchy() && c.target &&
           (c.currentState == AiCharacter::EnemyState::Chase ||
            c.currentState == AiCharacter::EnemyState::Attack);
}

}  // namespace

// Where controls overlap, the earliest in `covers` wins, so the list's order decides whose edge a
// marker goes to.
std::optional<Rect> HudCovers::CoverAt(Vector2 point) const {
    for (const Ref<RectTransform>& cover : covers) {
        if (!cover) continue;
        if (std::optional<Rect> r = ScreenRectOf(*cover); r && r->Contains(point)) return r;
    }
    return std::nullopt;
}

bool HudCovers::Covers(const Rect& screenRect) const {
    for (const Ref<RectTransform>& cover : covers) {
        if (!cover) continue;
        if (std::optional<Rect> r = ScreenRectOf(*cover); r && r->Overlaps(screenRect)) return true;
    }
    return false;
}

// An edge that does not face the middle counts as 1e9 pixels away, so it cannot win. For a cover
// from (0,0) to (300,300), middle (960,540) and point (250,100), the right edge is 50 away and the
// top 200, so the marker stands at (300 + gap, 100). Equal distances go to the vertical side.
Vector2 HudCovers::MarkerSpot(Vector2 point, const Rect& cover, Vector2 middle, float gap) {
    // The nearer of the cover's two edges facing the middle, horizontally or vertically.
    const float toLeft = point.x - cover.xMin(), toRight = cover.xMax() - point.x;
    const float toBottom = point.y - cover.yMin(), toTop = cover.yMax() - point.y;
    const bool middleRight = middle.x > cover.xMax(), middleLeft = middle.x < cover.xMin();
    const bool middleAbove = middle.y > cover.yMax(), middleBelow = middle.y < cover.yMin();
    const float sideways = middleRight ? toRight : middleLeft ? toLeft : 1e9f;
    const float upDown = middleAbove ? toTop : middleBelow ? toBottom : 1e9f;
    if (sideways < upDown) return {middleRight ? cover.xMax() + gap : cover.xMin() - gap, point.y};
    if (upDown < 1e9f) return {point.x, middleAbove ? cover.yMax() + gap : cover.yMin() - gap};
    // Reached only when the middle lies inside the cover, so neither axis has a facing edge; the
    // top edge is the fallback.
    return {point.x, cover.yMax() + gap};
}

// The shift is worked out from the player's position, whereas fading and markers project through
// the camera as it stands, so they follow what is really on screen while the shift is still
// easing.
void HudCovers::LateUpdate() {
    ShiftForExits();
    FadeOverPads();
    MarkCoveredFighters();
}

// A control without a CanvasGroup has never been faded, as FadeOverPads adds the group on first
// need.
bool HudCovers::faded(const RectTransform& cover) const {
    const auto* group = cover.GetComponent<CanvasGroup>();
    return group && group->alpha < 1;
}

void HudCovers::FadeOverPads() {
    Camera* camera = Camera::main();
    Map* map = PlacedMap();
    GameManager* game = GameManager::Find();
    const bool overview = game && game->cameraManager && game->cameraManager->isShowing;
    std::vector<Rect>& pads = _pads;  // kept: the frame allocates nothing for them
    pads.clear();
    // With no camera or map, or in the overview, the list stays empty but the loop below still
    // runs, which brings faded controls back to full alpha.
    if (camera && map && !overview) {
        for (const Ref<ExitPassage>& exit : map->exitPassages) {
            if (!exit) continue;
            const Vector2 at = Vector2(exit->transform().position());
            Vector2 size{1, 1};
            if (auto* box = exit->GetComponent<BoxCollider2D>()) size = box->size;
            const Vector3 low =
                camera->WorldToScreenPoint({at.x - size.x / 2, at.y - size.y / 2, 0});
            const Vector3 high =
                camera->WorldToScreenPoint({at.x + size.x / 2, at.y + size.y / 2, 0});
            pads.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
        }
    }
    for (const Ref<RectTransform>& cover : covers) {
        if (!cover) continue;
        const std::optional<Rect> r = ScreenRectOf(*cover);
        bool over = false;
        for (const Rect& pad : pads)
            over = over || (r && r->Overlaps(pad));
        auto* group = cover->GetComponent<CanvasGroup>();
        // A control that has no group and covers no pad is left untouched. Once it has a group,
        // its alpha is written every frame, so any other code setting that alpha is overridden.
        if (!group && !over) continue;
        if (!group) group = &cover->gameObject().AddComponent<CanvasGroup>();
        group->alpha = over ? SEE_THROUGH : 1;
    }
}

void HudCovers::ShiftForExits() {
    GameManager* game = GameManager::Find();
    CameraManager* view = game ? game->cameraManager.get() : nullptr;
    PlayerController* player = GameManager::Player();
    Camera* camera = view ? view->camera.get() : nullptr;
    Map* map = PlacedMap();
    // Leaving here keeps the previous `_wanted` and the current nudge unchanged.
    if (!view || !camera || !player || !map) return;
    // Starting from zero makes the camera ease back once no pad is covered, and also while the
    // overview is showing.
    _wanted = {};
    if (!view->isShowing) {
        const Vector2 half = view->HalfView();
        // The view's centre as it would be without the nudge; using the camera's actual position
        // would feed the shift back into its own calculation.
        const Vector2 base = CameraManager::HeldOnMap(player->Position(), half, view->bounds);
        // Pixels per world unit: orthographicSize is half the view's height, so 1080 pixels at
        // size 5 give 108.
        const float ppu = static_cast<float>(Screen::height()) / (2 * camera->orthographicSize);
        const Vector2 screenMiddle{Screen::width() / 2.0f, Screen::height() / 2.0f};
        const Rect screen{0, 0, static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height())};
        for (const Ref<ExitPassage>& exit : map->exitPassages) {
            if (!exit) continue;
            const Vector2 at = Vector2(exit->transform().position());
            Vector2 size{1, 1};
            if (auto* box = exit->GetComponent<BoxCollider2D>()) size = box->size;
            const Vector2 low = (at - size * 0.5f - base) * ppu + screenMiddle;
            const Rect pad{low.x, low.y, size.x * ppu, size.y * ppu};
            if (!pad.Overlaps(screen)) continue;
            for (const Ref<RectTransform>& cover : covers) {
                std::optional<Rect> c = cover ? ScreenRectOf(*cover) : std::nullopt;
                if (!c || !c->Overlaps(pad)) continue;
                // A control low on the screen lifts the pad (the camera goes down), a high
                // one lowers it.
                const bool low = c->center().y < screenMiddle.y;
                // CLEARANCE counts only once the two overlap. A low control reaching up to 300
                // over a pad starting at 250 needs 300 + 12 - 250 = 62 pixels; at 108 pixels per
                // unit that is a shift of about -0.57.
                const float pixels =
                    low ? c->yMax() + CLEARANCE - pad.yMin() : pad.yMax() - (c->yMin() - CLEARANCE);
                const float shift = (low ? -pixels : pixels) / ppu;
                // Shifts are not added up: the largest one wins, whichever its direction, and the
                // first found wins a tie.
                if (std::abs(shift) > std::abs(_wanted.y)) _wanted.y = shift;
            }
        }
    }
    // At 60 frames per second this covers a tenth of the remaining way per frame. The clamp stops
    // a frame longer than 1/6 s from overshooting the wanted shift.
    const float ease = std::clamp(EASE_RATE * Time::deltaTime(), 0.0f, 1.0f);
    view->nudge = view->nudge + (_wanted - view->nudge) * ease;
}

// Markers are handed out afresh each frame from index 0, so none belongs to a particular enemy.
void HudCovers::MarkCoveredFighters() {
    _used = 0;
    Map* map = PlacedMap();
    Camera* camera = Camera::main();
    if (map && camera && markerParent) {
        auto check = [&](const AiCharacter* c) {
            if (!c || !Fighting(*c)) return;
            const Vector2 at = Vector2(camera->WorldToScreenPoint(c->transform().position()));
            // Only the enemy's position is tested, not its whole picture.
            if (std::optional<Rect> cover = CoverAt(at)) Mark(at, *cover);
        };
        for (const Ref<Enemy>& enemy : map->enemies)
            check(enemy.get());
    }
    // Hides markers left over from earlier frames; with no map, camera or parent, that is all of
    // them.
    for (size_t i = _used; i < _markers.size(); ++i)
        if (_markers[i] && _markers[i]->activeSelf()) _markers[i]->SetActive(false);
}

void HudCovers::Mark(Vector2 point, const Rect& cover) {
    // Grows the pool only when every marker is already in use this frame; markers are hidden and
    // reused, never removed here.
    if (_used == _markers.size()) {
        using namespace ShellUi;
        GameObject& marker =
            Box("CoveredFighter", *markerParent, {{0, 0}, {0, 0}, {MARKER_SIZE, MARKER_SIZE}});
        // Without this the marker could catch touches meant for the controls.
        Picture(marker, "Brindor/Character/Ring", Color::Hex(0xFF4D4D)).raycastTarget = false;
        _markers.push_back(&marker);
    }
    GameObject& marker = *_markers[_used++];
    const Vector2 middle{Screen::width() / 2.0f, Screen::height() / 2.0f};
    // Slightly over half a marker, scaled from a 1080-pixel-high screen: 21.6 pixels there, 14.4
    // at 720.
    const float gap = MARKER_SIZE * 0.6f * (static_cast<float>(Screen::height()) / 1080.0f);
    const Vector2 spot = MarkerSpot(point, cover, middle, gap);
    if (!marker.activeSelf()) marker.SetActive(true);
    marker.transform().SetPosition({spot.x, spot.y, 0});
}

}  // namespace Brindor
