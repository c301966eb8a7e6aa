// TypeCast: dynamic_cast with its answer remembered per dynamic type.
//
// Looking a component up by type (GetComponent, FindAll, CharacterOf ...) casts every
// component it passes, thousands of times a frame in a crowded scene, and a failed
// dynamic_cast walks the whole class tree comparing type names. Without virtual bases (the
// engine's classes have none) the cast from a given base to T moves the pointer by an amount
// fixed for each dynamic type, or fails for all objects of that type, so the first cast of a
// type is done with dynamic_cast and later ones are a table lookup and an addition.
//
// The tables belong to the main thread, like the scene tree the casts run over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace type_cast_detail {

/// The offset a cast moves the pointer by, or NONE when the cast fails.
inline constexpr std::ptrdiff_t NONE = PTRDIFF_MIN;

/// Offsets by the address of the dynamic type's type_info (a second type_info of the same type
/// from another module only adds an equally right entry). A full table answers "unknown" and
/// the caller casts the slow way.
struct CastTable {
    static constexpr size_t SLOTS = 64;
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = NONE;
    };
    Slot slots[SLOTS];

    /// The slot of `type`: found, or free to fill (type null), or null when the table is full.
    Slot* Find(const std::type_info* type) {
        size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) % SLOTS;
        for (size_t probe = 0; probe < SLOTS; ++probe, i = (i + 1) % SLOTS) {
            if (slots[i].type == type || !slots[i].type) return &slots[i];
        }
        return nullptr;
    }
};

template <class T, class Base>
CastTable& TableFor() {
    static CastTable table;  // zero-initialised: no guard, no allocation
    return table;
}

}  // namespace type_cast_detail

/// dynamic_cast<T*>(object) for a polymorphic Base without virtual bases; null stays null.
template <class T, class Base>
T* TypeCast(Base* object) {
    using namespace type_cast_detail;
    static_assert(std::is_polymorphic_v<Base>);
    static_assert(!std::is_const_v<Base> || std::is_const_v<T>, "a cast keeps const");
    if (!object) return nullptr;
    using Plain = std::remove_cv_t<Base>;
    using Target = std::remove_cv_t<T>;
    const std::type_info* type = &typeid(*object);
    CastTable::Slot* slot = TableFor<Target, Plain>().Find(type);
    auto* base = const_cast<Plain*>(object);
    if (!slot) return dynamic_cast<Target*>(base);
    if (!slot->type) {
        auto* cast = dynamic_cast<Target*>(base);
        slot->offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(base) : NONE;
        slot->type = type;
    }
    if (slot->offset == NONE) return nullptr;
    return reinterpret_cast<Target*>(reinterpret_cast<char*>(base) + slot->offset);
}
