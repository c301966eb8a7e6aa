// PhysicsWorld: Box2D behind the engine's physics components.
//
// Index
//   helpers          conversions to and from Box2D, placements of colliders on bodies, hulls
//                    and chains Box2D accepts
//   1. life and settings            the one world, gravity, continuous collision, layer matrix
//   2. bodies                       Rigidbody2D <-> b2Body: add, remove, sync, mass
//   3. colliders and fixtures       Collider2D <-> fixtures: shape groups, rebuilds, waking
//   4. the fixed step               kinematic moves, the Box2D step, writing poses back
//   5. contacts and filtering       contact listener and the layer filter
//   6. queries                      overlap circle and point, containment, bounds
//
// Depends on: engine core (Engine hooks, Time, Transform, Log), Box2D.
#include "platform/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LentVector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeCast.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Tile.h"

namespace physics_detail {

namespace {

constexpr Vector2 DEFAULT_GRAVITY{0.0f, -9.81f};  // world units per second squared
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr float PLACEMENT_TOLERANCE = 1e-4f;  // relative change of a placement that rebuilds

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The rigid pose of an object: world position and the angle of its geometry. A mirrored
// object turns the other way for the same z angle (F * Rz(z) = Rz(-z) * F).
struct Pose {
    Vector2 position;
    float angle = 0;  // radians, counter-clockwise
    bool mirrored = false;
};

Pose PoseOf(const Transform& t) {
    Pose p;
    if (!t.parent()) {
        // A root object: its local values are its world values (and cost no walk up the tree).
        const Vector3 e = t.localEulerAngles();
        p.position = t.localPosition().xy();
        p.mirrored = std::cos(e.y * DEG2RAD) < 0;
        p.angle = (p.mirrored ? -e.z : e.z) * DEG2RAD;
        return p;
    }
    const Vector3 e = t.eulerAngles();
    p.position = t.position().xy();
    p.mirrored = e.y > 90.0f;
    p.angle = (p.mirrored ? -e.z : e.z) * DEG2RAD;
    return p;
}

// Object-local space to the body's frame: the inverse of the body's rigid pose times the
// collider object's local-to-world matrix.
Affine2D PlacementOn(const Transform& collider, const Transform* body) {
    const Affine2D world = collider.localToWorld();
    if (!body) return world;
    const Pose pose = PoseOf(*body);
    const float c = std::cos(pose.angle), s = std::sin(pose.angle);
    Affine2D inv;
    inv.a = c;
    inv.b = -s;
    inv.c = s;
    inv.d = c;
    inv.tx = -(c * pose.position.x + s * pose.position.y);
    inv.ty = -(-s * pose.position.x + c * pose.position.y);
    Affine2D r = inv * world;
    r.tz = 0;
    return r;
}

bool SamePlacement(const Affine2D& a, const Affine2D& b) {
    const float scale = std::max({1.0f, std::fabs(a.tx), std::fabs(a.ty)});
    return std::fabs(a.a - b.a) <= PLACEMENT_TOLERANCE &&
           std::fabs(a.b - b.b) <= PLACEMENT_TOLERANCE &&
           std::fabs(a.c - b.c) <= PLACEMENT_TOLERANCE &&
           std::fabs(a.d - b.d) <= PLACEMENT_TOLERANCE &&
           std::fabs(a.tx - b.tx) <= PLACEMENT_TOLERANCE * scale &&
           std::fabs(a.ty - b.ty) <= PLACEMENT_TOLERANCE * scale;
}

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

constexpr int MAX_CORNERS = Corners::MAX;
static_assert(MAX_CORNERS <= b2_maxPolygonVertices);

// Convex hull (counter-clockwise) of the `count` points (at most MAX_CORNERS) welded as Box2D
// welds them, written to `out` (room for MAX_CORNERS); answers its corners, 0 when the
// polygon is too thin for Box2D, which would otherwise stop on an assertion. Works on the
// stack: a swung weapon's polygon is rebuilt every step.
int SafeHull(const b2Vec2* pts, int count, b2Vec2* out) {
    const float weld = 0.5f * b2_linearSlop;
    count = std::min(count, MAX_CORNERS);
    b2Vec2 unique[MAX_CORNERS];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        bool near = false;
        for (int j = 0; j < n; ++j)
            near = near || b2DistanceSquared(pts[i], unique[j]) < weld * weld;
        if (!near) unique[n++] = pts[i];
    }
    if (n < 3) return 0;
    // At most eight points: an insertion sort, which the optimiser can also see stays inside
    // the array (std::sort's branch for long ranges drew a false bounds warning).
    const auto before = [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    for (int i = 1; i < n; ++i) {
        const b2Vec2 p = unique[i];
        int j = i;
        for (; j > 0 && before(p, unique[j - 1]); --j)
            unique[j] = unique[j - 1];
        unique[j] = p;
    }
    b2Vec2 hull[2 * MAX_CORNERS];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
            --k;
        hull[k++] = unique[i];
    }
    for (int i = n - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0)
            --k;
        hull[k++] = unique[i - 1];
    }
    const int corners = k - 1;
    if (corners < 3 || corners > MAX_CORNERS) return 0;
    float area2 = 0;
    for (int i = 0; i < corners; ++i)
        area2 += b2Cross(hull[i], hull[(i + 1) % corners]);
    if (area2 <= 4e-6f) return 0;
    std::copy(hull, hull + corners, out);
    return corners;
}

b2Vec2 Place(const Affine2D& m, Vector2 p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

float MaxScale(const Affine2D& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

// A chain Box2D accepts: no two neighbouring points closer than its linear slop.
bool ChainIsSafe(const std::vector<b2Vec2>& pts, bool loop) {
    if (pts.size() < (loop ? 3u : 2u)) return false;
    for (size_t i = 1; i < pts.size(); ++i) {
        if (b2DistanceSquared(pts[i - 1], pts[i]) <= b2_linearSlop * b2_linearSlop) return false;
    }
    return !loop || b2DistanceSquared(pts.front(), pts.back()) > b2_linearSlop * b2_linearSlop;
}

/// Collects the fixtures of an AABB query into a list that outlives it: queries asked every
/// frame (AI looking around) reuse its capacity instead of growing a new one each time.
class AabbCollector : public b2QueryCallback {
public:
    explicit AabbCollector(std::vector<b2Fixture*>& into) : found(into) { found.clear(); }
    std::vector<b2Fixture*>& found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

/// The circle a query asks about, as Box2D's shape.
b2CircleShape QueryCircle(Vector2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    return circle;
}

/// Whether the query circle overlaps a fixture's child, as b2TestOverlap answers. A circle
/// fixture clearly inside or clearly outside (by far more than the rounding of either
/// computation) is decided by its centre's distance; near the rim, and for other shapes,
/// Box2D's own test decides. Crowds ask many circle queries a frame, and Box2D's test runs its
/// general distance algorithm even for two circles.
bool CircleOverlaps(const b2CircleShape& query, const b2Fixture& f, int32 child) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    if (f.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(*f.GetShape());
        const b2Vec2 c = b2Mul(xf, circle.m_p);
        const double dx = static_cast<double>(c.x) - query.m_p.x;
        const double dy = static_cast<double>(c.y) - query.m_p.y;
        const double reach = static_cast<double>(circle.m_radius) + query.m_radius;
        const double scale = 1.0 + std::abs(c.x) + std::abs(c.y) + std::abs(query.m_p.x) +
                             std::abs(query.m_p.y) + reach;
        const double tolerance = 1e-4 * scale;  // float rounding is below 1e-6 of the scale
        const double distanceSquared = dx * dx + dy * dy;
        const double inside = std::max(0.0, reach - tolerance);
        if (distanceSquared < inside * inside) return true;
        const double outside = reach + tolerance;
        if (distanceSquared > outside * outside) return false;
    }
    b2Transform identity;
    identity.SetIdentity();
    return b2TestOverlap(&query, 0, f.GetShape(), child, identity, xf);
}

}  // namespace

// ============================================================== 1. life and settings

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() : _world(ToB2(DEFAULT_GRAVITY)) {
    // Discrete collision by default: Box2D's time-of-impact pass scans every contact per
    // event and cost 70 % of a step in a pile of 500 bodies; see SetContinuousCollision.
    _world.SetContinuousPhysics(false);
    _world.SetContactListener(this);
    _world.SetContactFilter(this);
    b2BodyDef def;
    def.type = b2_staticBody;
    _ground = _world.CreateBody(&def);
    _pairProbe = _world.CreateBody(&def);
    // Hooks outlive Engine::Shutdown, so one registration serves the whole run.
    Engine::AddHook(FramePhase::PhysicsStep, [] { PhysicsWorld::Get().FixedStep(); });
    Tile::RegisterLoader();
}

void PhysicsWorld::ResetSettings() {
    SetGravity(DEFAULT_GRAVITY);
    _world.SetContinuousPhysics(false);
    std::fill(std::begin(_ignore), std::end(_ignore), 0u);
    queriesHitTriggers = true;
    for (b2Body* b = _world.GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
    }
    RequestNewPairs();
    // Between tests the world is empty; pairs left over would belong to nobody.
    if (_colliders.empty()) _triggers.Clear();
}

void PhysicsWorld::SetContinuousCollision(bool on) {
    _world.SetContinuousPhysics(on);
}

bool PhysicsWorld::continuousCollision() const {
    return _world.GetContinuousPhysics();
}

Vector2 PhysicsWorld::gravity() const {
    return FromB2(_world.GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    _world.SetGravity(ToB2(gravity));
    // Box2D leaves sleeping bodies asleep; a new gravity must reach them.
    for (Rigidbody2D* rb : _bodies) {
        if (b2Body* body = StateOf(*rb).body) body->SetAwake(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("Physics2D: IgnoreLayerCollision needs layers 0..31, got " +
                     std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    const uint32_t bitB = 1u << b, bitA = 1u << a;
    _ignore[a] = ignore ? (_ignore[a] | bitB) : (_ignore[a] & ~bitB);
    _ignore[b] = ignore ? (_ignore[b] | bitA) : (_ignore[b] & ~bitA);
    // Existing contacts between these layers are filtered again in the next step.
    for (Collider2D* c : _colliders) {
        const int layer = c->_state->layer;
        if (layer != a && layer != b) continue;
        for (auto& [group, fixtures] : c->_state->groups) {
            for (b2Fixture* f : fixtures)
                f->Refilter();
        }
        // Box2D does not update contacts of resting bodies: wake them so the change shows.
        if (c->_state->body && c->_state->body->GetType() != b2_staticBody)
            c->_state->body->SetAwake(true);
    }
    RequestNewPairs();
}

void PhysicsWorld::RequestNewPairs() {
    // Box2D looks for new pairs at the start of a step only after a fixture was added or a
    // body was placed; refiltered proxies would otherwise wait a step. Placing an empty body
    // raises that flag at no cost.
    _pairProbe->SetTransform(b2Vec2_zero, 0);
}

bool PhysicsWorld::IgnoresLayers(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (_ignore[a] >> b) & 1u;
}

// ============================================================== 2. bodies

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    BodyState& s = StateOf(rb);
    if (s.body) return;
    if (_world.IsLocked()) {
        Log::Error("Physics2D: a body cannot be enabled inside the Box2D step; '" +
                   rb.gameObject().name + "' stays out of the world");
        return;
    }
    const Pose pose = PoseOf(rb.transform());
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = ToB2(rb._velocity);
    def.angularVelocity = rb._angularVelocity * DEG2RAD;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.freezeRotation;
    def.linearDamping = std::max(0.0f, rb.linearDrag);
    def.angularDamping = std::max(0.0f, rb.angularDrag);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    s.body = _world.CreateBody(&def);
    s.lastPosition = pose.position;
    s.lastAngle = pose.angle;
    s.lastBodyAngle = pose.angle;
    s.massDirty = true;
    _bodies.push_back(&rb);
    rb.transform().Follow(true);
    UpdateMoveLog();
    QueueSubtree(rb.transform());  // its colliders move onto it
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    BodyState& s = StateOf(rb);
    if (std::erase(_bodies, &rb) > 0) rb.transform().Follow(false);
    if (s.queued) {
        std::erase(_queuedBodies, &rb);
        s.queued = false;
    }
    UpdateMoveLog();
    if (!s.body) return;
    rb._velocity = FromB2(s.body->GetLinearVelocity());
    rb._angularVelocity = s.body->GetAngularVelocity() * RAD2DEG;
    // Taken, not shared: an exit callback below may switch another body off.
    LentVector<Ref<Collider2D>> stripped(_stripped);
    stripped->clear();
    for (Collider2D* c : _colliders) {
        if (c->_state->body != s.body) continue;
        DestroyFixtures(*c);
        c->_state->built = false;
        Queue(*c);  // onto the next body up, the static frame or out
        stripped->emplace_back(c);
    }
    _world.DestroyBody(s.body);
    s.body = nullptr;
    s.hasMove = false;
    for (const Ref<Collider2D>& c : *stripped) {
        if (c) _triggers.FlushRemoved(*c);
    }
    stripped->clear();
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb, bool moved) {
    BodyState& s = StateOf(rb);
    b2Body* body = s.body;
    if (!body) return;
    const b2BodyType type = ToB2(rb.bodyType);
    if (body->GetType() != type) {
        body->SetType(type);
        s.massDirty = true;
    }
    if (body->GetGravityScale() != rb.gravityScale) {
        body->SetGravityScale(rb.gravityScale);
        body->SetAwake(true);
    }
    if (body->IsFixedRotation() != rb.freezeRotation) {
        body->SetFixedRotation(rb.freezeRotation);
        s.massDirty = true;
    }
    if (rb.freezeRotation && body->GetAngularVelocity() != 0) body->SetAngularVelocity(0);
    body->SetLinearDamping(std::max(0.0f, rb.linearDrag));
    body->SetAngularDamping(std::max(0.0f, rb.angularDrag));
    if (!moved) return;
    // Game code moved the object: the body jumps there.
    const Pose pose = PoseOf(rb.transform());
    if (pose.position != s.lastPosition || pose.angle != s.lastAngle) {
        body->SetTransform(ToB2(pose.position), pose.angle);
        body->SetAwake(true);
        s.lastPosition = pose.position;
        s.lastAngle = pose.angle;
        s.lastBodyAngle = pose.angle;
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    BodyState& s = StateOf(rb);
    if (!s.body || !s.massDirty) return;
    s.massDirty = false;
    if (s.body->GetType() != b2_dynamicBody) return;
    // The shapes give the centre and the spread of the mass; the component gives the amount.
    s.body->ResetMassData();
    b2MassData shaped;
    s.body->GetMassData(&shaped);
    b2MassData md;
    md.mass = rb._mass;
    md.center = shaped.center;
    md.I = shaped.mass > 0 ? shaped.I * (rb._mass / shaped.mass) : 0.0f;
    s.body->SetMassData(&md);
}

// ============================================================== 3. colliders and fixtures

void PhysicsWorld::AddCollider(Collider2D& collider) {
    ColliderState& s = *collider._state;
    if (!s.listed) {
        s.listed = true;
        _colliders.push_back(&collider);
        collider.transform().Follow(true);
        if (collider.AnswersOverlapItself()) _selfAnswering.push_back(&collider);
    }
    s.built = false;
    UpdateMoveLog();
    Queue(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    ColliderState& s = *collider._state;
    if (s.listed) {
        std::erase(_colliders, &collider);
        std::erase(_selfAnswering, &collider);
        collider.transform().Follow(false);
        s.listed = false;
    }
    if (s.queued) {
        std::erase(_queuedColliders, &collider);
        s.queued = false;
    }
    UpdateMoveLog();
    DestroyFixtures(collider);
    collider._state->built = false;
    collider._state->owner = nullptr;
    _triggers.FlushRemoved(collider);
}

void PhysicsWorld::SyncCollider(Collider2D& c, bool moved) {
    ColliderState& s = *c._state;
    const bool shapeChanged = c.TakeShapeChange();
    std::vector<ShapeGroup>& dirty = _dirtyGroups;
    c.TakeDirtyGroups(dirty);
    Rigidbody2D* rb = s.owner.get();
    b2Body* target = s.body;
    Affine2D placement = s.placement;
    // Neither the collider nor anything above it moved, was reparented or switched on or off
    // since its last build (any of those queues it): its body and placement are those of then.
    const bool asBuilt = !moved && s.built && s.body;
    if (!asBuilt) {
        rb = c.gameObject().GetComponentInParent<Rigidbody2D>();
        target = rb ? StateOf(*rb).body : _ground;
        if (!target) {
            // Its body is switched off: the collider waits out of the world.
            if (s.body) DestroyFixtures(c);
            s.owner = rb;
            s.built = false;
            return;
        }
        placement = PlacementOn(c.transform(), rb ? &rb->transform() : nullptr);
    }
    const bool baseChanged = c.offset != s.offset || c.isTrigger != s.isTrigger ||
                             c.friction != s.friction || c.bounciness != s.bounciness;
    const bool rebuildAll = !s.built || shapeChanged || baseChanged || target != s.body ||
                            rb != s.owner.get() || !SamePlacement(placement, s.placement);
    if (rebuildAll) {
        DestroyFixtures(c);
        s.owner = rb;
        s.body = target;
        s.placement = placement;
        s.offset = c.offset;
        s.isTrigger = c.isTrigger;
        s.friction = c.friction;
        s.bounciness = c.bounciness;
        s.layer = c.gameObject().layer;
        c.AllGroups(_allGroups);
        for (ShapeGroup g : _allGroups)
            BuildGroup(c, g);
        s.built = true;
    } else {
        for (ShapeGroup g : dirty) {
            DestroyGroup(c, g);
            BuildGroup(c, g);
        }
    }
    if (rb && (rebuildAll || !dirty.empty())) StateOf(*rb).massDirty = true;
    if (c.gameObject().layer != s.layer) {
        s.layer = c.gameObject().layer;
        for (auto& [group, fixtures] : s.groups) {
            for (b2Fixture* f : fixtures)
                f->Refilter();
        }
        if (s.body->GetType() != b2_staticBody) s.body->SetAwake(true);
        RequestNewPairs();
    }
}

void PhysicsWorld::BuildGroup(Collider2D& c, ShapeGroup group) {
    ColliderState& s = *c._state;
    ShapeList& shapes = _shapes;
    shapes.polygons.clear();
    shapes.circles.clear();
    shapes.chains.clear();
    c.CollectShapes(group, shapes);
    b2FixtureDef def;
    def.friction = std::max(0.0f, c.friction);
    def.restitution = std::clamp(c.bounciness, 0.0f, 1.0f);
    def.isSensor = c.isTrigger;
    def.density = c.isTrigger ? 0.0f : 1.0f;  // triggers add no mass
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    const Affine2D& m = s.placement;
    const bool mirrored = m.a * m.d - m.b * m.c < 0;
    // Colliders without a Rigidbody2D share the static frame (_ground), but each group gets a
    // Box2D body of its own: Box2D walks a body's whole contact list for every new pair, and
    // one body holding every wall and tile chunk made that walk the cost of the step.
    b2Body* host = s.body;
    if (host == _ground) {
        b2BodyDef staticDef;
        staticDef.type = b2_staticBody;
        host = _world.CreateBody(&staticDef);
    }
    std::vector<b2Fixture*>& made = _made;
    made.clear();
    for (const LocalPolygon& poly : shapes.polygons) {
        if (poly.points.tooMany()) continue;  // more corners than Box2D takes in one piece
        b2Vec2 placed[MAX_CORNERS];
        int count = 0;
        for (Vector2 p : poly.points)
            placed[count++] = Place(m, p);
        b2Vec2 hull[MAX_CORNERS];
        const int corners = SafeHull(placed, count, hull);
        if (corners == 0) continue;  // too thin or too small for Box2D
        b2PolygonShape shape;
        shape.Set(hull, static_cast<int32>(corners));
        def.shape = &shape;
        made.push_back(host->CreateFixture(&def));
    }
    for (const LocalCircle& circle : shapes.circles) {
        const float radius = circle.radius * MaxScale(m);
        if (!(radius > 0.0f)) continue;
        b2CircleShape shape;
        shape.m_p = Place(m, circle.center);
        shape.m_radius = radius;
        def.shape = &shape;
        made.push_back(host->CreateFixture(&def));
    }
    for (const LocalChain& chain : shapes.chains) {
        std::vector<b2Vec2>& pts = _chainPoints;
        pts.clear();
        for (Vector2 p : chain.points)
            pts.push_back(Place(m, p));
        b2Vec2 prev = Place(m, chain.prevGhost), next = Place(m, chain.nextGhost);
        if (mirrored) {
            // A mirror turns the winding round; the solid side must stay on the left.
            std::reverse(pts.begin(), pts.end());
            std::swap(prev, next);
        }
        if (!ChainIsSafe(pts, chain.loop)) continue;
        b2ChainShape shape;
        if (chain.loop) {
            shape.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        } else {
            shape.CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
        }
        def.shape = &shape;
        made.push_back(host->CreateFixture(&def));
    }
    if (made.empty()) {
        if (host != s.body) _world.DestroyBody(host);
        return;
    }
    for (b2Fixture* f : made) {
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            WakeAround(f->GetAABB(i));
    }
    auto& list = s.groups[group];
    list.insert(list.end(), made.begin(), made.end());
}

void PhysicsWorld::DestroyGroup(Collider2D& c, ShapeGroup group) {
    ColliderState& s = *c._state;
    auto it = s.groups.find(group);
    if (it == s.groups.end()) return;
    b2Body* host = it->second.empty() ? nullptr : it->second.front()->GetBody();
    for (b2Fixture* f : it->second) {
        // Box2D does not wake what rested on a removed fixture; a body on a dug-out tile must fall.
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            WakeAround(f->GetAABB(i));
        host->DestroyFixture(f);  // ends its contacts: the tracker hears EndContact now
    }
    if (host && host != s.body) _world.DestroyBody(host);  // a group's own static body
    it->second.clear();  // the entry stays, so a rebuild of the group allocates nothing
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    ColliderState& s = *c._state;
    if (s.body) {
        for (auto& [group, fixtures] : s.groups)
            DestroyGroup(c, group);
    } else {
        for (auto& [group, fixtures] : s.groups)
            fixtures.clear();
    }
    s.body = nullptr;
}

void PhysicsWorld::WakeAround(const b2AABB& box) {
    AabbCollector found(_candidates);
    b2AABB fat = box;
    fat.lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
    fat.upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
    _world.QueryAABB(&found, fat);
    for (b2Fixture* f : found.found) {
        if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
    }
}

void PhysicsWorld::SyncAll(bool everything) {
    Transform::TakeMoved(_moved);
    if (!everything) {
        for (Transform* t : _moved) {
            if (t) QueueSubtree(*t);
        }
    }
    _moved.clear();
    // Settings (public fields) are read from every body and collider; placements only from
    // those queued, unless everything is to be read again.
    for (Rigidbody2D* rb : _bodies)
        SyncBody(*rb, everything || StateOf(*rb).queued);
    // Copy: rebuilding never changes the list, but stay safe against future changes. The copy
    // is taken out of the member so a nested sync cannot change it under us.
    std::vector<Collider2D*> colliders;
    colliders.swap(_syncing);
    colliders.assign(_colliders.begin(), _colliders.end());
    for (Collider2D* c : colliders)
        SyncCollider(*c, everything || c->_state->queued);
    _syncing.swap(colliders);
    for (Rigidbody2D* rb : _bodies)
        ApplyMass(*rb);
    DropQueues();
}

void PhysicsWorld::SyncForQuery() {
    Transform::TakeMoved(_moved);
    for (Transform* t : _moved) {
        if (t) QueueSubtree(*t);
    }
    _moved.clear();
    // Bodies first: a collider's placement is taken relative to its body's pose. Syncing
    // queues nothing more (it moves no object), so the lists stay as they are while walked.
    for (Rigidbody2D* rb : _queuedBodies)
        SyncBody(*rb, true);
    for (Collider2D* c : _queuedColliders)
        SyncCollider(*c, true);
    DropQueues();
}

void PhysicsWorld::Queue(Collider2D& c) {
    ColliderState& s = *c._state;
    if (!s.listed || s.queued) return;
    s.queued = true;
    _queuedColliders.push_back(&c);
}

void PhysicsWorld::Queue(Rigidbody2D& rb) {
    BodyState& s = StateOf(rb);
    if (!s.body || s.queued) return;
    s.queued = true;
    _queuedBodies.push_back(&rb);
}

// A moved object moves its whole subtree: every body and collider in it is synced.
void PhysicsWorld::QueueSubtree(Transform& top) {
    if (!top.gameObject().activeInHierarchy()) return;  // nothing under it is in the world
    if (top.followed()) {
        for (const auto& component : top.gameObject().components()) {
            if (auto* rb = TypeCast<Rigidbody2D>(component.get())) {
                Queue(*rb);
            } else if (auto* c = TypeCast<Collider2D>(component.get())) {
                Queue(*c);
            }
        }
    }
    for (const auto& child : top.gameObject().children())
        QueueSubtree(child->transform());
}

// A body the step carried moved its subtree with it: colliders in it keep their placement on
// their bodies, but a body nested below it now stands elsewhere.
void PhysicsWorld::QueueNestedBodies(Transform& top) {
    for (const auto& child : top.gameObject().children()) {
        Transform& t = child->transform();
        if (!child->activeInHierarchy()) continue;
        if (t.followed()) {
            for (const auto& component : child->components()) {
                if (auto* rb = TypeCast<Rigidbody2D>(component.get())) Queue(*rb);
            }
        }
        QueueNestedBodies(t);
    }
}

void PhysicsWorld::DropQueues() {
    for (Rigidbody2D* rb : _queuedBodies)
        StateOf(*rb).queued = false;
    for (Collider2D* c : _queuedColliders)
        c->_state->queued = false;
    _queuedBodies.clear();
    _queuedColliders.clear();
}

// Moves are logged only while the world holds something they can move.
void PhysicsWorld::UpdateMoveLog() {
    Transform::SetMoveLog(!_bodies.empty() || !_colliders.empty());
}

void PhysicsWorld::SyncOne(Collider2D& c) {
    if (!c._state->listed) return;
    if (Rigidbody2D* rb = c.gameObject().GetComponentInParent<Rigidbody2D>()) {
        SyncBody(*rb, true);
        SyncCollider(c, true);
        ApplyMass(*rb);
        return;
    }
    SyncCollider(c, true);
}

// ============================================================== 4. the fixed step

void PhysicsWorld::PrepareMoves() {
    const float dt = Time::fixedDeltaTime();
    for (Rigidbody2D* rb : _bodies) {
        BodyState& s = StateOf(*rb);
        if (!s.hasMove || !s.body) continue;
        if (s.body->GetType() == b2_staticBody) {
            // A static body jumps; the write-back skips static bodies, so the object follows
            // here, or the next sync would see no change and leave the two apart.
            s.body->SetTransform(ToB2(s.moveTarget), s.body->GetAngle());
            s.hasMove = false;
            Transform& t = rb->transform();
            t.SetPosition({s.moveTarget.x, s.moveTarget.y, t.position().z});
            const Pose after = PoseOf(t);
            s.lastPosition = after.position;
            s.lastAngle = after.angle;
            continue;
        }
        // Sweep there within the step so that contacts on the way are found.
        s.savedVelocity = s.body->GetLinearVelocity();
        s.body->SetLinearVelocity((1.0f / dt) * (ToB2(s.moveTarget) - s.body->GetPosition()));
        s.body->SetAwake(true);
    }
}

void PhysicsWorld::FinishMoves() {
    for (Rigidbody2D* rb : _bodies) {
        BodyState& s = StateOf(*rb);
        if (!s.hasMove || !s.body) continue;
        s.hasMove = false;
        if (s.body->GetType() == b2_kinematicBody) {
            s.body->SetTransform(ToB2(s.moveTarget), s.body->GetAngle());  // exact, no drift
        }
        s.body->SetLinearVelocity(s.savedVelocity);
    }
}

void PhysicsWorld::WriteBack() {
    // The poses written here are the bodies' own: they need no sync back (see the end).
    Transform::PauseMoveLog(true);
    for (Rigidbody2D* rb : _bodies) {
        BodyState& s = StateOf(*rb);
        b2Body* body = s.body;
        if (!body || body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        Transform& t = rb->transform();
        const b2Vec2 p = body->GetPosition();
        const Vector3 current = t.position();
        if (current.x != p.x || current.y != p.y) t.SetPosition({p.x, p.y, current.z});
        if (body->GetAngle() != s.lastBodyAngle) {
            const Pose pose = PoseOf(t);
            const float degrees = body->GetAngle() * RAD2DEG;
            t.SetEulerAngles(
                {0, pose.mirrored ? 180.0f : 0.0f, pose.mirrored ? -degrees : degrees});
            s.lastBodyAngle = body->GetAngle();
        }
        // Remember what the object reads back, so the next step sees no teleport.
        const Pose after = PoseOf(t);
        s.lastPosition = after.position;
        s.lastAngle = after.angle;
        if (rb->gameObject().children().size() > 0) QueueNestedBodies(t);
    }
    Transform::PauseMoveLog(false);
}

void PhysicsWorld::FixedStep() {
    SyncAll(false);
    PrepareMoves();
    _world.Step(Time::fixedDeltaTime(), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    FinishMoves();
    WriteBack();
    _triggers.DeliverAfterStep();
}

// ============================================================== 5. contacts and filtering

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    _triggers.Begin(*ColliderOf(a), *ColliderOf(b));
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    _triggers.End(*ColliderOf(a), *ColliderOf(b));
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return !IgnoresLayers(ColliderOf(a)->_state->layer, ColliderOf(b)->_state->layer);
}

// ============================================================== 6. queries

bool PhysicsWorld::Accepts(const Collider2D& c, int layerMask) const {
    if (c.isTrigger && !queriesHitTriggers) return false;
    const int layer = c.gameObject().layer;
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(layerMask) >> layer) & 1u);
}

std::vector<Collider2D*> PhysicsWorld::Sorted(std::vector<Collider2D*> found) {
    SortInPlace(found);
    return found;
}

void PhysicsWorld::SortInPlace(std::vector<Collider2D*>& found) {
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vector2 center, float radius, int layerMask) {
    std::vector<Collider2D*> found;
    OverlapCircle(center, radius, layerMask, found);
    return found;
}

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, int layerMask,
                                 std::vector<Collider2D*>& found) {
    SyncForQuery();
    found.clear();
    radius = std::max(0.0f, radius);
    const b2CircleShape circle = QueryCircle(center, radius);
    AabbCollector candidates(_candidates);
    _world.QueryAABB(&candidates, b2AABB{circle.m_p - b2Vec2(radius, radius),
                                         circle.m_p + b2Vec2(radius, radius)});
    for (b2Fixture* f : candidates.found) {
        Collider2D* c = ColliderOf(f);
        if (c->AnswersOverlapItself() || !Accepts(*c, layerMask)) continue;
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            if (CircleOverlaps(circle, *f, i)) {
                found.push_back(c);
                break;
            }
        }
    }
    for (Collider2D* c : _selfAnswering) {
        if (c->_state->body && Accepts(*c, layerMask) && c->OverlapCircleItself(center, radius)) {
            found.push_back(c);
        }
    }
    SortInPlace(found);
}

// A fixture the circle touches lies inside its fat box in the tree, so testing a collider's
// fixtures directly answers what the tree's candidates would.
void PhysicsWorld::OverlapCircleAmong(Vector2 center, float radius, int layerMask,
                                      const std::vector<Collider2D*>& among,
                                      std::vector<Collider2D*>& found) {
    SyncForQuery();
    found.clear();
    radius = std::max(0.0f, radius);
    const b2CircleShape circle = QueryCircle(center, radius);
    auto touches = [&](const ColliderState& s) {
        for (const auto& [group, fixtures] : s.groups) {
            for (b2Fixture* f : fixtures) {
                for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    if (CircleOverlaps(circle, *f, i)) return true;
                }
            }
        }
        return false;
    };
    for (Collider2D* c : among) {
        const ColliderState& s = *c->_state;
        if (!s.listed || !Accepts(*c, layerMask)) continue;
        const bool hit = c->AnswersOverlapItself()
                             ? s.body && c->OverlapCircleItself(center, radius)
                             : touches(s);
        if (hit) found.push_back(c);
    }
    SortInPlace(found);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    SyncForQuery();
    AabbCollector candidates(_candidates);
    const b2Vec2 p = ToB2(point);
    _world.QueryAABB(&candidates, b2AABB{p - b2Vec2(1e-4f, 1e-4f), p + b2Vec2(1e-4f, 1e-4f)});
    std::vector<Collider2D*> found;
    for (b2Fixture* f : candidates.found) {
        Collider2D* c = ColliderOf(f);
        if (!c->AnswersOverlapItself() && Accepts(*c, layerMask) && f->TestPoint(p))
            found.push_back(c);
    }
    for (Collider2D* c : _selfAnswering) {
        if (c->_state->body && Accepts(*c, layerMask) && c->OverlapPointItself(point)) {
            found.push_back(c);
        }
    }
    return Sorted(std::move(found));
}

bool PhysicsWorld::ColliderContains(const Collider2D& c, Vector2 point) const {
    if (!c._state->body) return false;
    if (c.AnswersOverlapItself()) return c.OverlapPointItself(point);
    for (const auto& [group, fixtures] : c._state->groups) {
        for (b2Fixture* f : fixtures) {
            if (f->TestPoint(ToB2(point))) return true;
        }
    }
    return false;
}

Rect PhysicsWorld::ColliderBounds(const Collider2D& c) const {
    bool any = false;
    b2AABB box;
    for (const auto& [group, fixtures] : c._state->groups) {
        for (b2Fixture* f : fixtures) {
            const b2Shape* shape = f->GetShape();
            // Box2D pads polygons and edges with a thin skin; the bounds are of the shape itself.
            const float skin = shape->GetType() == b2Shape::e_circle ? 0.0f : shape->m_radius;
            for (int32 i = 0; i < shape->GetChildCount(); ++i) {
                b2AABB child = f->GetAABB(i);
                child.lowerBound += b2Vec2(skin, skin);
                child.upperBound -= b2Vec2(skin, skin);
                if (!any) {
                    box = child;
                    any = true;
                } else {
                    box.Combine(child);
                }
            }
        }
    }
    if (!any) {
        const Vector3 p = c.transform().position();
        return {p.x, p.y, 0, 0};
    }
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

}  // namespace physics_detail
