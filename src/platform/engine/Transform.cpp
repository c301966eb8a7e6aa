// Transform: positions, rotations and scales in the tree (see Transform.h).
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

// ---------------------------------------------------------------- affine maths

Affine2D Affine2D::operator*(const Affine2D& o) const {
    // The product applies `o` first and then this matrix, so a parent stands on the left of its
    // child. Depth only adds up; no scale or turn touches tz.
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    Affine2D r;
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses the plane; answer the translation-only inverse.
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    const float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The inverse shift is the old one sent through the inverted linear part and negated. With
    // scale 2 and tx 6, r.a is 0.5 and r.tx is -3, so the world point 10 goes back to 5 - 3 = 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

// ---------------------------------------------------------------- placement

namespace {
// The half turn about y shows as a mirror of x; other y angles shrink x by their cosine.
float FacingFactor(float yDegrees) {
    return std::cos(yDegrees * DEG2RAD);
}
// Any y angle whose cosine is negative counts as mirrored, so 180, -180 and 200 all do, and 60
// does not.
bool IsMirrored(float yDegrees) {
    return FacingFactor(yDegrees) < 0;
}
}  // namespace

// The four linear terms are cached and rebuilt only after a turn or scale change, while the
// position is read afresh, so plain moves cost no trigonometry. With z = 90, y = 0 and scale (2,
// 1) they are about 0, 2, -1, 0: local x points up at double length. The x angle plays no part.
Affine2D Transform::LocalMatrix() const {
    if (_linearStale) {
        const float z = _localEuler.z * DEG2RAD;
        const float cz = std::cos(z), sz = std::sin(z);
        const float f = FacingFactor(_localEuler.y);
        // M = T * Facing * Rz * S
        _linear[0] = f * cz * _localScale.x;
        _linear[1] = sz * _localScale.x;
        _linear[2] = -f * sz * _localScale.y;
        _linear[3] = cz * _localScale.y;
        _linearStale = false;
    }
    Affine2D m;
    m.a = _linear[0];
    m.b = _linear[1];
    m.c = _linear[2];
    m.d = _linear[3];
    m.tx = _localPosition.x;
    m.ty = _localPosition.y;
    m.tz = _localPosition.z;
    return m;
}

// Each ancestor is multiplied on from the left, nearest first. The result is not cached, so a call
// costs one product per level.
Affine2D Transform::localToWorld() const {
    Affine2D m = LocalMatrix();
    for (Transform* p = parent(); p; p = p->parent())
        m = p->LocalMatrix() * m;
    return m;
}

void Transform::SetLocalPosition(Vector3 position) {
    // Setting an equal value is no move and leaves the log alone; the turn and scale setters keep
    // the same rule.
    if (_localPosition == position) return;
    _localPosition = position;
    LogMove();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    if (_localEuler == degrees) return;
    _localEuler = degrees;
    // Without this mark LocalMatrix would go on answering with the old turn.
    _linearStale = true;
    LogMove();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (_localScale == scale) return;
    _localScale = scale;
    _linearStale = true;
    LogMove();
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 worldPosition) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

// A child with y 180 and z 30 under a parent with z 10 gives 30 - 10 = 20, mirrored, hence (0,
// 180, 20). The answer is reduced to that form: x is 0 and y is either 0 or 180.
Vector3 Transform::eulerAngles() const {
    // The world matrix is Mirror^m * Rz(z): pushing each mirror of the chain to the left past
    // the turns above it reverses those turns, so a turn counts backwards once for every
    // mirror below it (on itself or a descendant on the way to this object).
    bool mirroredBelow = false;
    float z = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        const Vector3 e = t->_localEuler;
        z += mirroredBelow ? -e.z : e.z;
        // Works as an exclusive or: two mirrors on the way up cancel out.
        mirroredBelow = mirroredBelow != IsMirrored(e.y);
    }
    z = std::fmod(z, 360.0f);
    // fmod keeps the sign, so -30 becomes 330 here.
    if (z < 0) z += 360.0f;
    return {0, mirroredBelow ? 180.0f : 0.0f, z};
}

// To reach (0, 0, 50) under a parent at (0, 180, 20), the local side must mirror too, and z
// becomes 50 + 20 = 70; eulerAngles then reads 70 - 20 = 50. Under a parent only the facing side
// of y is kept and x is dropped, while a root stores the angles as given.
void Transform::SetEulerAngles(Vector3 degrees) {
    Transform* p = parent();
    if (!p) {
        SetLocalEulerAngles(degrees);
        return;
    }
    // Parent Mirror^pm * Rz(pz) times local Mirror^lm * Rz(lz) is Mirror^(pm+lm) * Rz(lz ± pz),
    // the parent's turn reversed when the local placement mirrors.
    const Vector3 pe = p->eulerAngles();
    // eulerAngles answers only 0 or 180 for y, so any threshold between them tells the two apart.
    const bool parentMirrored = pe.y > 90.0f;
    const bool localMirrored = IsMirrored(degrees.y) != parentMirrored;
    const float localZ = degrees.z - (localMirrored ? -pe.z : pe.z);
    SetLocalEulerAngles({0, localMirrored ? 180.0f : 0.0f, localZ});
}

// Multiplies the scales axis by axis without regard to turns between the levels. Signs are
// dropped, so a negative scale cannot be told from the result.
Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (Transform* p = parent(); p; p = p->parent()) {
        s.x *= p->_localScale.x;
        s.y *= p->_localScale.y;
        s.z *= p->_localScale.z;
    }
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    // Directions turn and mirror with the object but are not scaled.
    // World = Mirror^m * Rz(z): turn first, then mirror x.
    const Vector3 e = eulerAngles();
    const float z = e.z * DEG2RAD;
    const Vector2 turned{local.x * std::cos(z) - local.y * std::sin(z),
                         local.x * std::sin(z) + local.y * std::cos(z)};
    return {e.y > 90.0f ? -turned.x : turned.x, turned.y};
}

// ---------------------------------------------------------------- move log

namespace {
// While a transform is listed, its _movedAt is its index in `moved`; otherwise it is negative. The
// pointers do not own anything, and slots of destroyed transforms are null.
struct MoveLog {
    bool on = false;
    bool paused = false;
    std::vector<Transform*> moved;
};
// Never destroyed: a transform destroyed late in the program's exit may still look at it.
MoveLog& TheMoveLog() {
    static MoveLog* const log = new MoveLog;
    return *log;
}
}  // namespace

Transform::~Transform() {
    // The slot is emptied rather than erased, since erasing would shift the indexes that later
    // transforms hold.
    if (_movedAt >= 0) TheMoveLog().moved[static_cast<size_t>(_movedAt)] = nullptr;
}

void Transform::SetMoveLog(bool on) {
    MoveLog& log = TheMoveLog();
    if (log.on == on) return;
    log.on = on;
    if (!on) {
        // Taking the list and dropping it also resets each _movedAt, so the transforms can be
        // listed afresh when the log is switched on again.
        std::vector<Transform*> dropped;
        TakeMoved(dropped);
    }
}

// Pausing keeps the entries gathered so far, unlike switching the log off.
void Transform::PauseMoveLog(bool paused) {
    TheMoveLog().paused = paused;
}

bool Transform::moveLogOn() {
    const MoveLog& log = TheMoveLog();
    return log.on && !log.paused;
}

// Call it only for a transform that is not listed. A second entry would overwrite _movedAt, and
// the destructor would then leave the first pointer dangling.
void Transform::AppendToMoveLog() {
    std::vector<Transform*>& moved = TheMoveLog().moved;
    _movedAt = static_cast<int>(moved.size());
    moved.push_back(this);
}

// The swap hands the caller's emptied buffer to the log, so passing the same vector each time
// reuses its memory. Entries may be null. Once taken, they are no longer cleared by the
// destructor, so use the list before any transform in it is destroyed.
void Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    out.swap(TheMoveLog().moved);
    for (Transform* t : out) {
        if (t) t->_movedAt = -1;
    }
}

// ---------------------------------------------------------------- tree

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPlacement) {
    // The world placement has to be read before Reparent, as these calls walk the current parent
    // chain.
    const Vector3 worldPos = position();
    const Vector3 worldEuler = eulerAngles();
    const Vector3 worldScale = lossyScale();
    World::Get().Reparent(gameObject(), newParent ? &newParent->gameObject() : nullptr);
    LogMove();  // under another parent it has another world placement, whatever its values
    if (!keepWorldPlacement) {
        OnParentChangedKeepingLocal();
        return;
    }
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
    // lossyScale has lost the signs, so each comes back from the old local scale. A root with x
    // scale -3 put under a parent of scale 2 gets 3 / 2 = 1.5, then -1.5. A parent scale of 0
    // leaves the world value undivided.
    auto divide = [](float v, float by, float keepSign) {
        const float r = by != 0 ? v / by : v;
        return keepSign < 0 ? -r : r;
    };
    SetLocalScale({divide(worldScale.x, parentScale.x, _localScale.x),
                   divide(worldScale.y, parentScale.y, _localScale.y),
                   divide(worldScale.z, parentScale.z, _localScale.z)});
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children().size());
}

// A negative index turns into a huge unsigned one, so at() rejects it just like one past the end.
Transform& Transform::GetChild(int index) const {
    return gameObject().children().at(static_cast<size_t>(index))->transform();
}

int Transform::GetSiblingIndex() const {
    auto& siblings = World::Get().SiblingsOf(gameObject());
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &gameObject()) return static_cast<int>(i);
    }
    return 0;
}

// `index` is the final position, clamped to the list. Moving A to 2 in A B C D first leaves B C D
// and then gives B C A D.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = World::Get().SiblingsOf(gameObject());
    const int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == index) return;
    // Ownership is taken out first, so erasing the slot does not destroy the object.
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(owned));
    World::Get().TouchTree(gameObject());
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(World::Get().SiblingsOf(gameObject()).size()) - 1);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Follows the path one level of direct children at a time, and an empty path answers this
// transform itself. The first child with a matching name is final: if "Hand" is missing under the
// first "Arm", a second "Arm" is not tried.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* at = &gameObject();
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children()) {
            // An object waiting to be destroyed is still among the children, so it is skipped and
            // a replacement of the same name can be found.
            if (child->name == part && !child->isDestroyPending()) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return &at->transform();
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}
