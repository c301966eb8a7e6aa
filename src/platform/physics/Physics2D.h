// Physics2D: world settings and queries of the 2D physics; LayerMask for layer bits.
//
// The world steps once per fixed step (0.02 s, 8 velocity and 3 position iterations) right
// after FixedUpdate, then delivers trigger callbacks: OnTriggerEnter2D in the step an overlap
// begins, OnTriggerStay2D in every later step while it lasts, OnTriggerExit2D in the step it
// ends. An overlap also ends when one side is disabled, deactivated or destroyed; that exit
// is delivered at once, to the side that is still enabled and active.
// Depends on: engine core, Box2D (inside the module's .cpp files only).
// Notes for maintainers:
// - The physics joins the frame through Engine::AddHook(PhysicsStep) the first time it is
//   used (or at Install). Settings outlive Engine::Shutdown: tests call Reset() after it.
// - A kinematic body never meets a static trigger (Box2D pairs only dynamic bodies with
//   others): a trigger area that must meet static things belongs on a dynamic body.
// - Queries see every collider enabled so far and every move of an object made so far; a
//   query syncs only the objects moved (or enabled, or reshaped) since the last sync, and
//   every step syncs the whole world.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

class Collider2D;

/// Layer masks: bit n stands for layer n (0..31).
namespace LayerMask {
constexpr int ALL_LAYERS = ~0;
/// The mask of one layer (0 for a layer outside 0..31).
constexpr int Of(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
}
/// The mask of several layers.
int GetMask(std::initializer_list<int> layers);
/// The mask of several named layers; unknown names are skipped with a warning.
int GetMask(std::initializer_list<std::string_view> layerNames);
/// The number of a named layer, or -1.
int NameToLayer(std::string_view name);
/// The name of a layer, or "" when it has none.
std::string LayerToName(int layer);
/// Names a layer (0..31). Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
/// 4 "Water", 5 "UI".
void SetLayerName(int layer, std::string name);
}  // namespace LayerMask

class Physics2D {
public:
    /// Makes sure the physics takes part in the frame and that the Tile loader is registered.
    static void Install();
    /// Back to the default settings: gravity, layer matrix, layer names, queries hit triggers,
    /// discrete collision.
    /// Call after Engine::Shutdown between tests.
    static void Reset();

    /// World gravity in world units per second squared (default (0, -9.81)).
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    /// Whether colliders of layers a and b pass through each other (contacts and triggers).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// Whether dynamic bodies are swept against static shapes so that fast ones cannot pass
    /// through thin walls (default false: discrete steps, much cheaper in crowded scenes; a
    /// body is safe while it moves less than its own size per step, 0.02 s).
    static bool continuousCollision();
    static void SetContinuousCollision(bool on);

    /// Whether queries report triggers too (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Every enabled collider on a layer of the mask that overlaps the circle, ordered by
    /// instance id (creation order). Centre and radius in world units.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = LayerMask::ALL_LAYERS);
    /// OverlapCircleAll into `results` (cleared first, its capacity reused), so a query made
    /// every frame allocates nothing once the list has grown to its size.
    static void OverlapCircleNonAlloc(Vector2 center, float radius,
                                      std::vector<Collider2D*>& results,
                                      int layerMask = LayerMask::ALL_LAYERS);
    /// Those of `among` that OverlapCircleAll would answer, ordered by instance id: the same
    /// sync and the same test, for a caller that knows the few colliders it looks for among
    /// many. `among` holds living colliders; those out of the world are passed by.
    static void OverlapCircleAmong(Vector2 center, float radius,
                                   const std::vector<Collider2D*>& among,
                                   std::vector<Collider2D*>& results,
                                   int layerMask = LayerMask::ALL_LAYERS);
    /// The first of OverlapCircleAll, or null.
    static Collider2D* OverlapCircle(Vector2 center, float radius,
                                     int layerMask = LayerMask::ALL_LAYERS);
    /// Every collider that contains the world point, ordered by instance id.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                    int layerMask = LayerMask::ALL_LAYERS);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::ALL_LAYERS);

    /// Brings bodies and shapes up to date with the objects now, reading every one of them
    /// again (queries and steps sync what changed themselves).
    static void SyncTransforms();
    /// Number of overlapping trigger pairs being tracked (diagnostics, tests).
    static int triggerPairCount();
};
