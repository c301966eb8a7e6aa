// Physics2D: the static front of the physics world; LayerMask's names and bits.
// Depends on: detail/PhysicsWorld, Log.
#include "platform/physics/Physics2D.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Tile.h"
#include "platform/physics/detail/PhysicsWorld.h"

using physics_detail::PhysicsWorld;

namespace {

std::array<std::string, 32> DefaultLayerNames() {
    // Slots without a name, such as 3 and 6 to 31, stay empty strings, which NameToLayer never
    // matches.
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, 32>& LayerNames() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    // The reference lets SetLayerName and Reset change the one shared table.
    static std::array<std::string, 32> names = DefaultLayerNames();
    return names;
}

}  // namespace

// ---------------------------------------------------------------- LayerMask

int LayerMask::GetMask(std::initializer_list<int> layers) {
    int mask = 0;
    // Of gives 0 for a layer outside 0..31, so such numbers drop out silently: {0, 4, 40} gives 1
    // | 16 | 0 = 17.
    for (int layer : layers)
        mask |= Of(layer);
    return mask;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        // When no name in the list is known the mask stays 0, which selects no layer, rather than
        // falling back to all of them.
        if (layer < 0) {
            Log::Warning("LayerMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        mask |= Of(layer);
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 by default.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < 32; ++i) {
        // The scan runs upwards, so when two layers share a name the lower number wins.
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? LayerNames()[static_cast<size_t>(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Log::Warning("LayerMask: layers are 0..31, cannot name layer " + std::to_string(layer));
        return;
    }
    // Duplicates are not checked, and an empty name makes the layer unnamed again.
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

// ---------------------------------------------------------------- Physics2D

void Physics2D::Install() {
    // Repeated calls add no second shutdown hook: the static local below runs its initialiser
    // during the first call only.
    PhysicsWorld::Get();  // registers the frame hook and the Tile loader once
    Tile::RegisterLoader();
    // Settings belong to one run: every engine shutdown (a test's end too) restores defaults.
    static const int shutdownHook = Engine::AddHook(FramePhase::Shutdown, [] { Reset(); });
    (void)shutdownHook;
}

void Physics2D::Reset() {
    // The world restores its own settings, but the layer names live in this file's table and are
    // put back separately.
    PhysicsWorld::Get().ResetSettings();
    LayerNames() = DefaultLayerNames();
}

Vector2 Physics2D::gravity() {
    return PhysicsWorld::Get().gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Get().IgnoresLayers(layerA, layerB);
}

bool Physics2D::continuousCollision() {
    return PhysicsWorld::Get().continuousCollision();
}

void Physics2D::SetContinuousCollision(bool on) {
    PhysicsWorld::Get().SetContinuousCollision(on);
}

bool Physics2D::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().queriesHitTriggers = hit;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    return PhysicsWorld::Get().OverlapCircle(center, radius, layerMask);
}

void Physics2D::OverlapCircleNonAlloc(Vector2 center, float radius,
                                      std::vector<Collider2D*>& results, int layerMask) {
    PhysicsWorld::Get().OverlapCircle(center, radius, layerMask, results);
}

void Physics2D::OverlapCircleAmong(Vector2 center, float radius,
                                   const std::vector<Collider2D*>& among,
                                   std::vector<Collider2D*>& results, int layerMask) {
    PhysicsWorld::Get().OverlapCircleAmong(center, radius, layerMask, among, results);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    // Gathers the full list just to take its front, so the answer is the hit with the lowest
    // instance id, not the one nearest the centre, and it costs as much as OverlapCircleAll.
    const auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return PhysicsWorld::Get().OverlapPoint(point, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    // Where several colliders cover the point, the one with the lowest instance id is answered.
    const auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

void Physics2D::SyncTransforms() {
    PhysicsWorld::Get().SyncAll(true);
}

int Physics2D::triggerPairCount() {
    return PhysicsWorld::Get().triggerPairCount();
}
