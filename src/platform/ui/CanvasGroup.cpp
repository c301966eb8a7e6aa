// CanvasGroup: a subtree's alpha and pointer switches (see CanvasGroup.h).
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ComponentKinds.h"

namespace {
// Walks the enabled groups from the object up, stopping after one that ignores its parents.
template <class Fn>
void ForGroupsUp(const GameObject& object, Fn&& fn) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->components()) {
            CanvasGroup* g = ui_detail::As<CanvasGroup>(c.get(), ui_detail::KIND_CANVAS_GROUP);
            if (!g || !g->enabled()) continue;
            fn(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1;
    ForGroupsUp(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    bool b = true;
    ForGroupsUp(object, [&](const CanvasGroup& g) { b = b && g.blocksRaycasts; });
    return b;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    bool b = true;
    ForGroupsUp(object, [&](const CanvasGroup& g) { b = b && g.interactable; });
    return b;
}
