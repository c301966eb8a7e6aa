// SwingSweep: testing a swing's poses and the turns between them (see SwingSweep.h).
#include "upgrade/SwingSweep.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Polygon2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "upgrade/Block.h"

namespace WeaponUpgrade {
namespace {

// Finds the blocks a swung weapon touches, including those its outline passes between two poses.
// Begin clears the hit list and tests the first pose; each SweepTo then measures the turn and the
// pivot's move since the last pose, splits them into samples and tests nearby blocks against
// these. The hit list lasts until the next Begin, so a block is reported at most once per swing.
// Begin has to open each swing, or blocks hit earlier stay excluded.
constexpr int MAX_SAMPLES = 90;

bool SameShape(const WeaponPose& a, const WeaponPose& b) {
    // Only the mirror flag and the numbers of outlines and points are compared, not positions:
    // later steps pair points by index. A turn cannot produce a mirrored outline, so a flip is not
    // comparable.
    if (a.mirrored != b.mirrored || a.outlines.size() != b.outlines.size()) return false;
    for (size_t i = 0; i < a.outlines.size(); ++i) {
        if (a.outlines[i].size() != b.outlines[i].size()) return false;
    }
    return !a.outlines.empty();
}

/// The outline point farthest from the pivot: the one whose turn is measured.
Vector2 FarthestPoint(const WeaponPose& pose, size_t& path, size_t& index) {
    float best = -1;
    for (size_t p = 0; p < pose.outlines.size(); ++p) {
        for (size_t i = 0; i < pose.outlines[p].size(); ++i) {
            const float d = (pose.outlines[p][i] - pose.pivot).sqrMagnitude();
            if (d <= best) continue;
            best = d;
            path = p;
            index = i;
        }
    }
    return best < 0 ? pose.pivot : pose.outlines[path][index];
}

/// Degrees the weapon turned about its pivot from `from` to `to` (0 when not comparable).
float Turn(const WeaponPose& from, const WeaponPose& to) {
    if (!SameShape(from, to)) return 0;
    size_t path = 0, index = 0;
    const Vector2 before = FarthestPoint(from, path, index) - from.pivot;
    const Vector2 after = to.outlines[path][index] - to.pivot;
    if (before.sqrMagnitude() < 1e-8f || after.sqrMagnitude() < 1e-8f) return 0;
    return Vector2::SignedAngle(before, after);
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float c = std::cos(degrees * DEG2RAD);
    const float s = std::sin(degrees * DEG2RAD);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

float Reach(const WeaponPose& pose) {
    float reach = 0;
    for (const auto& outline : pose.outlines) {
        for (Vector2 point : outline)
            reach = std::max(reach, Vector2::Distance(point, pose.pivot));
    }
    return reach;
}

void SwingSweep::Begin(const WeaponPose& pose, int layerMask, const HitBlock& hit) {
    _hitIds.clear();
    _last = pose;
    TestCandidates(pose, Reach(pose), layerMask, hit, 1, 0);
}

void SwingSweep::SweepTo(const WeaponPose& pose, int layerMask, const HitBlock& hit) {
    const bool comparable = SameShape(_last, pose);
    const float turn = comparable ? Turn(_last, pose) : 0;
    const float moved = comparable ? Vector2::Distance(_last.pivot, pose.pivot) : 0;
    // Rounded up so that no step is longer than STEP_DEGREES or STEP_UNITS until the cap of 90: a
    // turn of 2.5 steps with a move of 1.2 gives max(3, 2) = 3 samples. The lower bound of 1 tests
    // the new pose even when nothing moved.
    const int samples =
        std::clamp(std::max(static_cast<int>(std::ceil(std::abs(turn) / STEP_DEGREES)),
                            static_cast<int>(std::ceil(moved / STEP_UNITS))),
                   1, MAX_SAMPLES);
    // The circle is centred on the new pivot, but in-between pivots lie up to the moved distance
    // away from it: a reach of 2 and a move of 0.5 need 2.5.
    const float radius = std::max(Reach(_last), Reach(pose)) + moved;
    // Without a comparable last pose (another weapon, a turn round) only the new pose counts.
    TestCandidates(pose, radius, layerMask, hit, samples, turn);
    _last = pose;
}

bool SwingSweep::HasHit(const Block& block) const {
    return std::find(_hitIds.begin(), _hitIds.end(), block.GetInstanceID()) != _hitIds.end();
}

void SwingSweep::TestCandidates(const WeaponPose& to, float radius, int layerMask,
                                const HitBlock& hit, int samples, float turn) {
    Physics2D::OverlapCircleNonAlloc(to.pivot, radius, _candidates, layerMask);
    for (Collider2D* collider : _candidates) {
        Block* block = collider->gameObject().GetComponent<Block>();
        if (!block || HasHit(*block)) continue;
        if (!TouchesAnySample(to, turn, samples, collider->bounds())) continue;
        // Recorded before the callback, so HasHit is already true inside it and a second collider
        // of the same block is skipped. The callback must not sweep with this object, as that
        // would refill _candidates during the loop.
        _hitIds.push_back(block->GetInstanceID());
        hit(*block);
    }
}

bool SwingSweep::TouchesAnySample(const WeaponPose& to, float turn, int samples, const Rect& box) {
    // Starts at 1 because the last pose was tested by the call before. Three samples test the
    // poses at 1/3 and 2/3 of the way and then the new pose itself, as given rather than computed.
    for (int k = 1; k <= samples; ++k) {
        const std::vector<std::vector<Vector2>>* outlines = &to.outlines;
        if (k < samples) {
            Between(_last, to, turn, static_cast<float>(k) / static_cast<float>(samples));
            outlines = &_sample;
        }
        for (const auto& outline : *outlines) {
            if (PolygonOverlapsRect(outline, box)) return true;
        }
    }
    return false;
}

void SwingSweep::Between(const WeaponPose& from, const WeaponPose& to, float turn, float s) {
    // The weapon is rigid: the in-between pose is the last one turned about its pivot by a
    // share of the turn, with the pivot part of the way along its own move.
    const Vector2 pivot = Vector2::Lerp(from.pivot, to.pivot, s);
    _sample.resize(from.outlines.size());
    for (size_t p = 0; p < from.outlines.size(); ++p) {
        _sample[p].resize(from.outlines[p].size());
        for (size_t i = 0; i < from.outlines[p].size(); ++i)
            _sample[p][i] = pivot + Rotate(from.outlines[p][i] - from.pivot, turn * s);
    }
}

}  // namespace WeaponUpgrade
