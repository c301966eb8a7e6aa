// LayoutUtility and LayoutRebuilder: reading layout sizes and running the four passes.
#include "platform/ui/Layout.h"

#include <climits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/RectTransform.h"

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

// Rebuilds the subtrees under the topmost controllers below `object`.
void RebuildControlled(const GameObject& object) {
    if (!object.activeInHierarchy() || object.isDestroyPending()) return;
    if (HasController(object)) {
        if (auto* rt =
                ui_detail::As<RectTransform>(&object.transform(), ui_detail::KIND_RECT_TRANSFORM)) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
            return;
        }
    }
    for (const auto& child : object.children())
        RebuildControlled(*child);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Participants p;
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
}

void LayoutRebuilder::RebuildAll() {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        RebuildControlled(canvas->gameObject());
}
