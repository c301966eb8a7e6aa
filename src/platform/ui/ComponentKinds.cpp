// ComponentKinds: the UI roles of a component, cached per type (see ComponentKinds.h).
#include "platform/ui/ComponentKinds.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ui_detail {

namespace {
// Works out which UI roles a component's dynamic type plays and keeps the answer in a table shared
// by all lookups. The inline lookup in the header tries a type's home slot; on a miss,
// TypeKindsBeyondHome probes onward and runs the casts here for a new type. The layout accessors
// then use the stored bits and offsets to reach an interface without casting again.
TypeKinds Compute(const Component& c) {
    uint32_t k = 0;
    if (dynamic_cast<const Graphic*>(&c)) k |= KIND_GRAPHIC;
    if (dynamic_cast<const CanvasGroup*>(&c)) k |= KIND_CANVAS_GROUP;
    if (dynamic_cast<const RectMask2D*>(&c)) k |= KIND_RECT_MASK;
    if (dynamic_cast<const LayoutElement*>(&c)) k |= KIND_LAYOUT_ELEMENT_COMPONENT;
    if (dynamic_cast<const Canvas*>(&c)) k |= KIND_CANVAS;
    if (dynamic_cast<const RectTransform*>(&c)) k |= KIND_RECT_TRANSFORM;
    if (dynamic_cast<const Image*>(&c)) k |= KIND_IMAGE;
    if (dynamic_cast<const Text*>(&c)) k |= KIND_TEXT;
    if (dynamic_cast<const Outline*>(&c)) k |= KIND_OUTLINE;
    TypeKinds t;
    // Offsets are measured from the Component subobject, the same address the accessors add them
    // to. An interface 64 bytes further on stores 64.
    const char* base = reinterpret_cast<const char*>(&c);
    if (auto* e = dynamic_cast<const ILayoutElement*>(&c)) {
        k |= KIND_LAYOUT_ELEMENT;
        t.layoutElementOffset = reinterpret_cast<const char*>(e) - base;
    }
    if (auto* ctl = dynamic_cast<const ILayoutController*>(&c)) {
        k |= KIND_LAYOUT_CONTROLLER;
        t.layoutControllerOffset = reinterpret_cast<const char*>(ctl) - base;
    }
    t.kinds = k;
    return t;
}

}  // namespace

// A null type marks a free slot. Filled slots are never cleared or moved, so references to their
// kinds stay valid.
KindsSlot g_kindSlots[KIND_SLOTS];

// A handful of UI types, looked up thousands of times a frame; after 16 probes a type goes to
// the map.
const TypeKinds& TypeKindsBeyondHome(const Component& component) {
    static std::unordered_map<const std::type_info*, TypeKinds> overflow;
    const std::type_info* type = &typeid(component);
    size_t i = KindSlotOf(type);
    // Probing wraps at the end of the table: home slot 510 tries 510, 511, then 0 to 13.
    for (size_t probe = 0; probe < 16; ++probe, i = (i + 1) % KIND_SLOTS) {
        if (g_kindSlots[i].type == type) return g_kindSlots[i].kinds;
        // A gap proves the type is new, since entries are never removed.
        if (!g_kindSlots[i].type) {
            g_kindSlots[i] = {type, Compute(component)};
            return g_kindSlots[i].kinds;
        }
    }
    // Rehashing an unordered_map does not move its elements, so the returned reference survives
    // later inserts.
    auto it = overflow.find(type);
    if (it == overflow.end()) it = overflow.emplace(type, Compute(component)).first;
    return it->second;
}

// The offsets are fixed per type (no virtual bases), so the cast is an addition.
ILayoutElement* AsLayoutElement(Component* component) {
    if (!component) return nullptr;
    const TypeKinds& t = TypeKindsOf(*component);
    // The bit must be tested, because an offset of 0 is also the default for types without the
    // interface.
    if (!(t.kinds & KIND_LAYOUT_ELEMENT)) return nullptr;
    return reinterpret_cast<ILayoutElement*>(reinterpret_cast<char*>(component) +
                                             t.layoutElementOffset);
}

ILayoutController* AsLayoutController(Component* component) {
    if (!component) return nullptr;
    const TypeKinds& t = TypeKindsOf(*component);
    if (!(t.kinds & KIND_LAYOUT_CONTROLLER)) return nullptr;
    return reinterpret_cast<ILayoutController*>(reinterpret_cast<char*>(component) +
                                                t.layoutControllerOffset);
}

}  // namespace ui_detail
