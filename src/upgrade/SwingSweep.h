// SwingSweep: the blocks one swing of the weapon passes through, each hit once.
//
// A swing can turn the weapon by tens of degrees between two physics steps, and a weapon that
// already rests against a block when the swing starts makes no new contact at all, so the
// swing is not judged by trigger contacts. Instead the weapon hands over its outline in world
// units once per physics step (a pose); the sweep tests every pose of the swing, and between
// two poses the in-between turns about the pivot at steps of at most STEP_DEGREES, against
// the boxes of the blocks within reach. Each block the outline touches at any of them takes
// one hit in that swing, and no more.
//
// Depends on: Block, engine Polygon2D, physics overlap queries.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

class Collider2D;

namespace WeaponUpgrade {

class Block;

/// The weapon's outline at one moment, in world units.
struct WeaponPose {
    Vector2 pivot;                               // the point the swing turns about (the hand)
    bool mirrored = false;                       // facing left
    std::vector<std::vector<Vector2>> outlines;  // one closed outline per collider path
};

class SwingSweep {
public:
    static constexpr float STEP_DEGREES = 3.0f;
    static constexpr float STEP_UNITS = 0.05f;  // world units the pivot may move per test
    using HitBlock = std::function<void(Block&)>;

    /// Starts a new swing at `pose`: no block is hit yet in it; the pose itself is tested.
    void Begin(const WeaponPose& pose, int layerMask, const HitBlock& hit);
    /// Tests the motion from the last pose to `pose` (the pose included).
    void SweepTo(const WeaponPose& pose, int layerMask, const HitBlock& hit);
    /// Whether the current swing has hit `block`.
    bool HasHit(const Block& block) const;

private:
    void Between(const WeaponPose& from, const WeaponPose& to, float turn, float s);
    void TestCandidates(const WeaponPose& to, float radius, int layerMask, const HitBlock& hit,
                        int samples, float turn);
    bool TouchesAnySample(const WeaponPose& to, float turn, int samples, const Rect& box);

    WeaponPose _last;
    std::vector<uint64_t> _hitIds;              // instance ids of the blocks hit in this swing
    std::vector<Collider2D*> _candidates;       // colliders within reach, kept to reuse its room
    std::vector<std::vector<Vector2>> _sample;  // one in-between pose's outlines
};

/// Farthest distance of any outline point from the pose's pivot (world units).
float Reach(const WeaponPose& pose);

}  // namespace WeaponUpgrade
