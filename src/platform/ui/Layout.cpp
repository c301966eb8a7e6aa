// LayoutUtility and LayoutRebuilder: reading layout sizes and running the four passes.
#include "platform/ui/Layout.h"

#include <climits>
#include <cstring>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/RectTransform.h"

// ---------------------------------------------------------------- signatures

void LayoutHash::Mix(float f) {
    uint32_t bits = 0;  // std::bit_cast, which libc++ 13 of the browser build lacks
    std::memcpy(&bits, &f, sizeof bits);
    Mix(static_cast<uint64_t>(bits));
}

uint64_t ILayoutElement::layoutInputsHash() const {
    LayoutHash h;
    h.Mix(minWidth());
    h.Mix(preferredWidth());
    h.Mix(flexibleWidth());
    h.Mix(minHeight());
    h.Mix(preferredHeight());
    h.Mix(flexibleHeight());
    h.Mix(static_cast<uint64_t>(static_cast<int64_t>(layoutPriority())));
    return h.value;
}

// ---------------------------------------------------------------- sizes

namespace {
template <class Getter>
float LayoutProperty(const RectTransform& rect, Getter get, float fallback) {
    float best = fallback;
    int bestPriority = INT_MIN;
    for (const auto& c : rect.gameObject().components()) {
        const ILayoutElement* e = ui_detail::AsLayoutElement(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        const float v = get(*e);
        if (v < 0) continue;
        const int p = e->layoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
}  // namespace

namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float pref =
        axis == 0 ? LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                  : LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(GetMinSize(rect, axis), pref);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool IgnoresLayout(const GameObject& object) {
    for (const auto& c : object.components()) {
        const auto* e =
            ui_detail::As<const LayoutElement>(c.get(), ui_detail::KIND_LAYOUT_ELEMENT_COMPONENT);
        if (e && e->isActiveAndEnabled() && e->ignoreLayout) return true;
    }
    return false;
}

}  // namespace LayoutUtility

// ---------------------------------------------------------------- rebuild

namespace {

struct Participants {
    std::vector<ILayoutElement*> elements;        // in pre-order of their objects
    std::vector<size_t> elementObject;            // object index of each element
    std::vector<ILayoutController*> controllers;  // pre-order, self controllers first per object
};

void Gather(const GameObject& object, Participants& out, size_t& index) {
    if (!object.activeInHierarchy() || object.isDestroyPending()) return;
    const size_t me = index++;
    size_t firstGroup = out.controllers.size();
    for (const auto& c : object.components()) {
        const uint32_t kinds = ui_detail::KindsOf(*c);
        if (!(kinds & (ui_detail::KIND_LAYOUT_ELEMENT | ui_detail::KIND_LAYOUT_CONTROLLER)))
            continue;
        if (!c->isActiveAndEnabled()) continue;
        if (auto* e = ui_detail::AsLayoutElement(c.get())) {
            out.elements.push_back(e);
            out.elementObject.push_back(me);
        }
        if (auto* ctl = ui_detail::AsLayoutController(c.get())) {
            if (ctl->isSelfController()) {
                out.controllers.insert(out.controllers.begin() + static_cast<long>(firstGroup),
                                       ctl);
                ++firstGroup;
            } else {
                out.controllers.push_back(ctl);
            }
        }
    }
    for (const auto& child : object.children())
        Gather(*child, out, index);
}

bool HasController(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (ui_detail::Is(*c, ui_detail::KIND_LAYOUT_CONTROLLER) && c->isActiveAndEnabled())
            return true;
    }
    return false;
}

/// What one controlled subtree looked like before its last rebuild.
struct SubtreeSignature {
    uint64_t rootId = 0;  // instance id of the root's RectTransform
    uint64_t signature = 0;
};

struct RebuildState {
    std::vector<SubtreeSignature> previous, current;  // swapped each pass, capacity kept
    uint64_t rebuilds = 0;
};

RebuildState& State() {
    static RebuildState state;
    return state;
}

void MixObject(const GameObject& object, LayoutHash& h, bool withRectVersion = true) {
    h.Mix(object.GetInstanceID());
    for (const auto& c : object.components()) {
        const uint32_t kinds = ui_detail::KindsOf(*c);
        if ((kinds & ui_detail::KIND_RECT_TRANSFORM) && withRectVersion)
            h.Mix(static_cast<const RectTransform&>(*c).rectVersion());
        if (!(kinds & (ui_detail::KIND_LAYOUT_ELEMENT | ui_detail::KIND_LAYOUT_CONTROLLER)))
            continue;
        if (!c->isActiveAndEnabled()) continue;
        h.Mix(c->GetInstanceID());
        if (auto* e = ui_detail::AsLayoutElement(c.get())) h.Mix(e->layoutInputsHash());
        if (auto* ctl = ui_detail::AsLayoutController(c.get())) h.Mix(ctl->layoutSettingsHash());
    }
}

void MixSubtree(const GameObject& object, LayoutHash& h) {
    if (!object.activeInHierarchy() || object.isDestroyPending()) return;
    MixObject(object, h);
    for (const auto& child : object.children())
        MixSubtree(*child, h);
    h.Mix(uint64_t{0x5eed});  // closes the children: moving one up a level changes the digest
}

/// The signature of a controlled subtree. Its root's place is not an input of the layout
/// inside it (a scrolled list's content moves), only its size and pivot are.
uint64_t SignatureOf(const RectTransform& root) {
    LayoutHash h;
    h.Mix(root.GetInstanceID());
    const Rect r = root.rect();
    h.Mix(r.x);
    h.Mix(r.y);
    h.Mix(r.width);
    h.Mix(r.height);
    const GameObject& object = root.gameObject();
    MixObject(object, h, false);  // its components, not the version its moves bump
    for (const auto& child : object.children())
        MixSubtree(*child, h);
    return h.value;
}

/// Rebuilds a controlled subtree unless its signature is the one it had before its last
/// rebuild; either way remembers the signature it had coming in.
void RebuildIfChanged(RectTransform& root) {
    RebuildState& state = State();
    const uint64_t id = root.GetInstanceID();
    const uint64_t signature = SignatureOf(root);
    state.current.push_back({id, signature});
    for (const SubtreeSignature& seen : state.previous) {
        if (seen.rootId == id && seen.signature == signature) return;
    }
    ++state.rebuilds;
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

// The roots of the subtrees under the topmost controllers below `object`, in tree order.
void FindControlled(const GameObject& object, std::vector<RectTransform*>& out) {
    if (!object.activeInHierarchy() || object.isDestroyPending()) return;
    if (HasController(object)) {
        if (auto* rt =
                ui_detail::As<RectTransform>(&object.transform(), ui_detail::KIND_RECT_TRANSFORM)) {
            out.push_back(rt);
            return;
        }
    }
    for (const auto& child : object.children())
        FindControlled(*child, out);
}

// Rebuilds the controlled subtrees of a canvas that changed. Where they are depends only on
// the tree's shape, activation and enabled components, which the tree stamp follows: a tree
// left as it was is not searched again. (A rebuild only sizes and places; should one ever
// change the tree, its stamp makes the next frame search again.)
void RebuildControlled(Canvas& canvas) {
    Canvas::ControlledSubtrees& kept = canvas.controlledSubtrees();
    const GameObject& object = canvas.gameObject();
    if (kept.stamp != object.treeStamp()) {
        kept.roots.clear();
        FindControlled(object, kept.roots);
        kept.stamp = object.treeStamp();
    }
    for (RectTransform* root : kept.roots)
        RebuildIfChanged(*root);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // The lists are kept between rebuilds, so a health bar or a counter laid out again
    // allocates nothing; a rebuild a controller starts while one runs gets lists of its own.
    static Participants kept;
    static bool keptInUse = false;
    Participants fresh;
    const bool outermost = !keptInUse;
    Participants& p = outermost ? kept : fresh;
    keptInUse = true;
    p.elements.clear();
    p.elementObject.clear();
    p.controllers.clear();
    size_t index = 0;
    Gather(root.gameObject(), p, index);
    // Inputs go bottom-up: reverse pre-order puts every object after all of its descendants.
    for (auto it = p.elements.rbegin(); it != p.elements.rend(); ++it)
        (*it)->CalculateLayoutInputHorizontal();
    for (ILayoutController* c : p.controllers)
        c->SetLayoutHorizontal();
    for (auto it = p.elements.rbegin(); it != p.elements.rend(); ++it)
        (*it)->CalculateLayoutInputVertical();
    for (ILayoutController* c : p.controllers)
        c->SetLayoutVertical();
    if (outermost) keptInUse = false;
}

void LayoutRebuilder::RebuildAll() {
    RebuildState& state = State();
    state.current.clear();
    static std::vector<Canvas*> roots;  // kept between frames
    Canvas::RootCanvasesInDrawOrder(roots);
    for (Canvas* canvas : roots)
        RebuildControlled(*canvas);
    std::swap(state.previous, state.current);
}

void LayoutRebuilder::InvalidateAll() {
    State().previous.clear();
}

uint64_t LayoutRebuilder::rebuildCount() {
    return State().rebuilds;
}
