// EventSystem: raycasts, and the per-pointer state machine of press, drag, up and click.
//
// Index: raycasting | handler lookup | pointer state | down / move / up | queries
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

// Turns raw pointer phases into handler calls on UI objects. ProcessPointer finds the pointer's
// entry in the shared state, raycasts the canvases, updates hover, then runs the down, drag or up
// step, which looks for handlers from the hit object upwards. Handlers can cancel a pointer in the
// middle of its own event, so steps hold the state by shared_ptr and test its cancelled flag after
// calls that may have set it. Objects are remembered as Refs and copied into the event data by
// Sync before handlers see them.
constexpr float DOUBLE_CLICK_SECONDS = 0.3f;

// A raycast hit kept between events: the event data's copy of it is only read after Sync has
// checked that what it names still exists.
struct HeldHit {
    Ref<GameObject> object;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;

    void Keep(const RaycastResult& hit) {
        object = hit.gameObject;
        graphic = hit.graphic;
        canvas = hit.canvas;
    }
    void Refresh(RaycastResult& hit) const {
        if (object && graphic && canvas) return;
        hit.gameObject = nullptr;
        hit.graphic = nullptr;
        hit.canvas = nullptr;
    }
};

// Every object a pointer refers to between events is held by a Ref, never a raw pointer: the
// scene it was pressed in may be gone by the next event.
struct PointerState {
    PointerEventData data;
    bool down = false;
    // Set once the pointer is cancelled, possibly by a handler in the middle of its own event
    // (a button whose click opens a modal overlay): the running event stops there.
    bool cancelled = false;
    Ref<GameObject> press, rawPress, drag, enter, lastClick;
    HeldHit currentHit, pressHit;
};

struct State {
    // Shared so that an event in progress keeps its state alive when a handler cancels the
    // pointer and the entry leaves the map.
    std::map<int, std::shared_ptr<PointerState>> pointers;
    Ref<GameObject> raycastRoot;
    // Kept apart from raycastRoot so that a root that has been destroyed (restricted, but null) is
    // not mistaken for having no restriction.
    bool restricted = false;
};

State& S() {
    static State s;
    return s;
}

// ---------------------------------------------------------------- raycasting

bool InsideRect(const RectTransform& rt, Vector3 world) {
    const Affine2D m = rt.localToWorld();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
    const Vector3 local = m.Inverse().Apply(world);
    const Rect r = rt.rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// Hits of one canvas, topmost first.
void RaycastCanvas(Canvas& canvas, Vector2 screen, const GameObject* root,
                   std::vector<RaycastResult>& out) {
    Vector3 world{screen.x, screen.y, 0};
    // On an overlay canvas the screen point already is the world point; a world-space canvas needs
    // the main camera to convert it and takes no hits without one.
    if (canvas.renderMode == RenderMode::WorldSpace) {
        const Camera* cam = Camera::main();
        if (!cam) return;
        world = cam->ScreenToWorldPoint(world);
    }
    std::vector<RaycastResult> hits;
    int depth = 0;
    ui_detail::WalkTree(
        canvas.gameObject(), {}, [&](const GameObject& o, const ui_detail::WalkState& s) {
            for (const auto& c : o.components()) {
                Graphic* g = ui_detail::As<Graphic>(c.get(), ui_detail::KIND_GRAPHIC);
                if (!g) continue;
                // Counted before any filter, so a graphic that cannot be hit still uses up an
                // index: with the middle one of three disabled, the others keep depths 1 and 3.
                ++depth;
                if (!g->enabled() || !g->raycastTarget || !s.blocksRaycasts) continue;
                if (s.clipped && !s.clip.Contains({world.x, world.y})) continue;
                // Skips only this graphic. The walk goes on below it, because the root may lie
                // deeper in the tree.
                if (root && &o != root && !o.transform().IsChildOf(root->transform())) continue;
                const RectTransform* rt = g->rectTransform();
                if (!rt || !InsideRect(*rt, world)) continue;
                hits.push_back(
                    {const_cast<GameObject*>(&o), g, &canvas, canvas.sortingOrder, depth, screen});
            }
            return true;
        });
    // The walk collects in draw order, bottom first; callers take the first hit as the topmost.
    std::reverse(hits.begin(), hits.end());
    out.insert(out.end(), hits.begin(), hits.end());
}

const GameObject* RaycastRoot() {
    State& s = S();
    // Null has two meanings here, no restriction or a root that is gone, so the caller has to
    // check restricted as well.
    if (!s.restricted) return nullptr;
    return s.raycastRoot.get();
}

// ---------------------------------------------------------------- handler calls

template <class T, class Fn>
void Execute(GameObject* target, Fn&& call) {
    if (!target) return;
    ui_detail::ForEachHandler<T>(*target, call);
}

// Points the raw pointers of the event data at the objects that are still alive.
void Sync(PointerState& st) {
    st.data.pointerPress = st.press.get();
    st.data.rawPointerPress = st.rawPress.get();
    st.data.pointerDrag = st.drag.get();
    st.data.pointerEnter = st.enter.get();
    st.currentHit.Refresh(st.data.pointerCurrentRaycast);
    st.pressHit.Refresh(st.data.pointerPressRaycast);
}

bool IsSelfOrAncestor(const GameObject* a, const GameObject* of) {
    // A null `of` gives false, which lets UpdateEnter run its loops all the way to the tree root
    // when the pointer comes from or goes to nothing.
    for (const GameObject* o = of; o; o = o->parent()) {
        if (o == a) return true;
    }
    return false;
}

// Exit for the objects the pointer left, enter for those it came into (shared ancestors keep
// their state).
void UpdateEnter(PointerState& st, GameObject* now) {
    GameObject* old = st.enter.get();
    if (old == now) return;
    // Stored before any handler runs, so a nested call sees the new target. Moving from C in A/B/C
    // to D in A/D exits C, then B, and enters D; A gets neither call.
    st.enter = now;
    Sync(st);
    for (GameObject* o = old; o && !IsSelfOrAncestor(o, now); o = o->parent()) {
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(st.data); });
    }
    for (GameObject* o = now; o && !IsSelfOrAncestor(o, old); o = o->parent()) {
        Execute<IPointerEnterHandler>(o,
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(st.data); });
    }
}

void MoveTo(PointerState& st, Vector2 position) {
    st.data.delta = position - st.data.position;
    st.data.position = position;
    st.data.pointerCurrentRaycast = EventSystem::Raycast(position);
    st.currentHit.Keep(st.data.pointerCurrentRaycast);
}

void ClearPress(PointerState& st) {
    // Leaves enter, lastClick, clickTime and clickCount alone: hover outlives the press, and the
    // next press needs the others to recognise a double click.
    st.down = false;
    st.press.reset();
    st.rawPress.reset();
    st.drag.reset();
    st.data.dragging = false;
    st.data.eligibleForClick = false;
    Sync(st);
}

// ---------------------------------------------------------------- down / move / up

void PointerDown(int id, PointerState& st, Vector2 position) {
    PointerEventData& d = st.data;
    const RaycastResult hit = EventSystem::Raycast(position);
    d.pointerId = id;
    d.position = d.pressPosition = position;
    d.delta = {};
    d.pointerCurrentRaycast = d.pointerPressRaycast = hit;
    st.currentHit.Keep(hit);
    st.pressHit.Keep(hit);
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    st.down = true;
    UpdateEnter(st, hit.gameObject);

    GameObject* press = EventSystem::GetEventHandler<IPointerDownHandler>(hit.gameObject);
    st.press = press;
    st.rawPress = hit.gameObject;
    Sync(st);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (st.cancelled) return;
    // Something that only clicks still owns the press, so the up and click find it.
    if (!press) st.press = EventSystem::GetEventHandler<IPointerClickHandler>(hit.gameObject);

    const float now = Time::unscaledTime();
    if (st.press && st.press == st.lastClick && now - d.clickTime < DOUBLE_CLICK_SECONDS) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    st.drag = EventSystem::GetEventHandler<IDragHandler>(hit.gameObject);
    Sync(st);
    Execute<IInitializePotentialDragHandler>(
        st.drag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void PointerDrag(PointerState& st) {
    PointerEventData& d = st.data;
    GameObject* drag = st.drag.get();
    if (!drag) return;
    const float threshold = EventSystem::DragThresholdPixels();
    // Measured from the press position, not the last move, so slow drags add up. Both sides are
    // squared to avoid a root: with a threshold of 10, an offset of (6, 8) gives 100 >= 100 and
    // begins the drag.
    if (!d.dragging && (!d.useDragThreshold ||
                        (d.position - d.pressPosition).sqrMagnitude() >= threshold * threshold)) {
        Sync(st);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        if (st.cancelled) return;
        // Set after OnBeginDrag, so that handler still sees dragging as false.
        d.dragging = true;
    }
    if (!d.dragging) return;
    // An object that handles both press and drag keeps its press, and can still be clicked if
    // released over itself.
    if (st.press && st.press.get() != drag) {
        // The drag belongs to someone else (a scroll view around a button): the press ends
        // here, without a click.
        Sync(st);
        Execute<IPointerUpHandler>(st.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        if (st.cancelled) return;
        d.eligibleForClick = false;
        st.press.reset();
        st.rawPress.reset();
    }
    Sync(st);
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void PointerUp(PointerState& st) {
    PointerEventData& d = st.data;
    st.down = false;  // a handler that cancels this pointer now must not send a second up
    Sync(st);
    Execute<IPointerUpHandler>(st.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Sync(st);  // the up handler may have destroyed what the pointer is over
    GameObject* press = st.press.get();
    // A cancelled press makes no click, so nothing under the pointer is looked at.
    if (press && d.eligibleForClick && !st.cancelled &&
        press == EventSystem::GetEventHandler<IPointerClickHandler>(
                     d.pointerCurrentRaycast.gameObject)) {
        d.clickTime = Time::unscaledTime();
        st.lastClick = press;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        Sync(st);
        Execute<IEndDragHandler>(st.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    ClearPress(st);
}

}  // namespace

// ---------------------------------------------------------------- public

float EventSystem::DragThresholdPixels() {
    // Grows with pixel density but never shrinks: 96 dpi or less uses pixelDragThreshold as it is,
    // 192 dpi doubles it.
    return pixelDragThreshold * std::max(1.0f, Screen::dpi() / 96.0f);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    const GameObject* root = RaycastRoot();
    if (S().restricted && !root) return out;  // the capturing overlay is gone: hit nothing yet
    const auto canvases = Canvas::RootCanvasesInDrawOrder();
    // Last drawn is on top, so canvases go in reverse; each adds its own hits topmost first, which
    // makes the front of `out` the topmost overall.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        RaycastCanvas(**it, screenPoint, root, out);
    return out;
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    auto all = RaycastAll(screenPoint);
    return all.empty() ? RaycastResult{} : all.front();
}

GameObject* EventSystem::ClickTargetAt(Vector2 screenPoint) {
    return GetEventHandler<IPointerClickHandler>(Raycast(screenPoint).gameObject);
}

GameObject* EventSystem::PressTargetAt(Vector2 screenPoint) {
    GameObject* hit = Raycast(screenPoint).gameObject;
    // Same choice as PointerDown: a down handler anywhere up the chain wins over a nearer object
    // that only handles clicks.
    GameObject* press = GetEventHandler<IPointerDownHandler>(hit);
    return press ? press : GetEventHandler<IPointerClickHandler>(hit);
}

GameObject* EventSystem::FindHandler(GameObject* from, bool (*has)(const GameObject&)) {
    for (GameObject* o = from; o; o = o->parent()) {
        if (has(*o)) return o;
    }
    return nullptr;
}

namespace {
std::shared_ptr<PointerState> StateFor(int pointerId) {
    auto& slot = S().pointers[pointerId];
    if (!slot) slot = std::make_shared<PointerState>();
    return slot;
}
}  // namespace

void EventSystem::ProcessPointer(int pointerId, PointerPhase phase, Vector2 screenPoint) {
    // This copy keeps the state alive to the end of the call even if a handler erases the map
    // entry.
    std::shared_ptr<PointerState> keep = StateFor(pointerId);
    if (phase == PointerPhase::Down && keep->down) {
        CancelPointer(pointerId);  // a lost up: end the old press first
        // The cancelled state has left the map, so this makes a fresh one; going on with the old
        // one would stop the new press at its cancelled flag.
        keep = StateFor(pointerId);
    }
    PointerState& st = *keep;
    st.data.pointerId = pointerId;
    switch (phase) {
        case PointerPhase::Down:
            PointerDown(pointerId, st, screenPoint);
            break;
        case PointerPhase::Move:
            MoveTo(st, screenPoint);
            UpdateEnter(st, st.data.pointerCurrentRaycast.gameObject);
            if (st.down && !st.cancelled) PointerDrag(st);
            break;
        case PointerPhase::Up:
            // An up without a press, such as one arriving after a cancel, is ignored.
            if (!st.down) break;
            MoveTo(st, screenPoint);
            // The release may carry the last stretch of movement. Handling it first lets a drag
            // begin or reach its final position before the up and end-drag calls.
            if (!(st.data.delta == Vector2{})) PointerDrag(st);
            if (st.cancelled) break;
            PointerUp(st);
            if (st.cancelled) break;
            if (pointerId != 0) {  // a lifted finger is nowhere
                UpdateEnter(st, nullptr);
                auto it = S().pointers.find(pointerId);
                // The comparison protects a newer state that a handler may have put under the same
                // id.
                if (it != S().pointers.end() && it->second == keep) S().pointers.erase(it);
            } else {
                // The mouse goes on hovering after a release, and its entry stays with the click
                // history.
                UpdateEnter(st, st.data.pointerCurrentRaycast.gameObject);
            }
            break;
    }
}

void EventSystem::ProcessScroll(Vector2 screenPoint, Vector2 wheel) {
    // Scrolling uses event data of its own, so it neither reads nor changes any pointer's press or
    // hover.
    PointerEventData d;
    d.position = screenPoint;
    d.delta = wheel;
    d.pointerCurrentRaycast = Raycast(screenPoint);
    GameObject* target = GetEventHandler<IScrollHandler>(d.pointerCurrentRaycast.gameObject);
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::CancelPointer(int pointerId) {
    auto it = S().pointers.find(pointerId);
    if (it == S().pointers.end() || !it->second) return;
    const std::shared_ptr<PointerState> keep = it->second;
    PointerState& st = *keep;
    if (st.cancelled) return;  // already being cancelled further up the stack
    // Set before any handler runs: it blocks the click in PointerUp and turns nested cancels into
    // no-ops. A pressed pointer still gets its up, and its end drag if one had begun, then the
    // exits.
    st.cancelled = true;
    if (st.down) {
        st.data.eligibleForClick = false;
        PointerUp(st);
    }
    UpdateEnter(st, nullptr);
    it = S().pointers.find(pointerId);
    if (it != S().pointers.end() && it->second == keep) S().pointers.erase(it);
}

void EventSystem::CancelPointersOnScene() {
    const World& world = World::Get();
    const auto onScene = [&](const Ref<GameObject>& ref) {
        const GameObject* o = ref.get();
        return o && !world.IsPersistent(*o);
    };
    std::vector<int> ids;
    for (auto& [id, st] : S().pointers) {
        if (st && (onScene(st->press) || onScene(st->rawPress) || onScene(st->drag) ||
                   onScene(st->enter))) {
            ids.push_back(id);
        }
    }
    for (int id : ids)
        CancelPointer(id);
}

void EventSystem::CancelAllPointers() {
    // The ids are copied first because CancelPointer erases entries, which would invalidate an
    // iterator over the map.
    std::vector<int> ids;
    for (auto& [id, st] : S().pointers)
        ids.push_back(id);
    for (int id : ids)
        CancelPointer(id);
}

const PointerEventData* EventSystem::GetPointer(int pointerId) {
    auto it = S().pointers.find(pointerId);
    // A pointer that only hovers counts as absent. Sync then clears references to objects
    // destroyed since the last event.
    if (it == S().pointers.end() || !it->second || !it->second->down) return nullptr;
    Sync(*it->second);
    return &it->second->data;
}

std::vector<int> EventSystem::PressedPointers() {
    std::vector<int> ids;
    for (auto& [id, st] : S().pointers) {
        if (st && st->down) ids.push_back(id);
    }
    return ids;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    for (auto& [id, st] : S().pointers) {
        // A negative id asks about any pointer; enter is set while hovering too, so no press is
        // needed.
        if ((pointerId < 0 || id == pointerId) && st && st->enter) return true;
    }
    return false;
}

void EventSystem::SetRaycastRoot(const GameObject* root) {
    // Null lifts the restriction. Only later raycasts are affected; presses in progress are not
    // cancelled.
    S().restricted = root != nullptr;
    S().raycastRoot = const_cast<GameObject*>(root);
}

void EventSystem::Reset() {
    // Drops the pointers without sending up, end-drag or exit calls, unlike CancelAllPointers.
    S().pointers.clear();
    S().raycastRoot.reset();
    S().restricted = false;
}
