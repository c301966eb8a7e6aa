// Internal: which UI roles a component plays, cached per dynamic type.
//
// The UI walks every component of a canvas several times a frame; a dynamic_cast per component
// and role dominated that cost (type checks compare type names here). The kinds of a type are
// found once with dynamic_cast and then looked up by the address of its type_info.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "platform/engine/Component.h"

struct ILayoutElement;
struct ILayoutController;

namespace ui_detail {

enum Kind : uint32_t {
    KIND_GRAPHIC = 1u << 0,
    KIND_CANVAS_GROUP = 1u << 1,
    KIND_RECT_MASK = 1u << 2,
    KIND_LAYOUT_ELEMENT = 1u << 3,            // implements ILayoutElement
    KIND_LAYOUT_CONTROLLER = 1u << 4,         // implements ILayoutController
    KIND_LAYOUT_ELEMENT_COMPONENT = 1u << 5,  // the LayoutElement class itself
    KIND_CANVAS = 1u << 6,
    KIND_RECT_TRANSFORM = 1u << 7,
    KIND_IMAGE = 1u << 8,
    KIND_TEXT = 1u << 9,
    KIND_OUTLINE = 1u << 10,
};

/// What is known about one dynamic type: its kinds and where its layout interfaces sit.
struct TypeKinds {
    uint32_t kinds = 0;
    std::ptrdiff_t layoutElementOffset = 0;     // bytes from the Component to ILayoutElement
    std::ptrdiff_t layoutControllerOffset = 0;  // bytes from the Component to ILayoutController
};

/// The table of known types: open addressing keyed by the type_info's address (a duplicate
/// type_info from another module would only add a second, equally correct entry).
struct KindsSlot {
    const std::type_info* type = nullptr;
    TypeKinds kinds;
};
inline constexpr size_t KIND_SLOTS = 512;
extern KindsSlot g_kindSlots[KIND_SLOTS];
inline size_t KindSlotOf(const std::type_info* type) {
    return (reinterpret_cast<uintptr_t>(type) >> 4) % KIND_SLOTS;
}
/// The lookup past the type's home slot (a collision, or a type not seen yet).
const TypeKinds& TypeKindsBeyondHome(const Component& component);

/// The cached facts about a component's dynamic type. Inline: the UI asks it thousands of times
/// a frame, nearly always of a type found in its home slot.
inline const TypeKinds& TypeKindsOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    const KindsSlot& home = g_kindSlots[KindSlotOf(type)];
    return home.type == type ? home.kinds : TypeKindsBeyondHome(component);
}
/// The Kind bits of a component's dynamic type.
inline uint32_t KindsOf(const Component& component) {
    return TypeKindsOf(component).kinds;
}
/// The component's ILayoutElement, or null.
ILayoutElement* AsLayoutElement(Component* component);
/// The component's ILayoutController, or null.
ILayoutController* AsLayoutController(Component* component);

inline bool Is(const Component& component, Kind kind) {
    return (KindsOf(component) & kind) != 0;
}

/// The component as T when its type has `kind` (T must derive from Component, not only from an
/// interface), else null.
template <class T, class C>
T* As(C* component, Kind kind) {
    return component && Is(*component, kind) ? static_cast<T*>(component) : nullptr;
}

}  // namespace ui_detail
