// BaseCharacter: velocity-driven movement (see BaseCharacter.h).
#include "mining/character/BaseCharacter.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace KovaniWorld {

// Turns stick input into velocity on the body cached in Awake; without a Rigidbody2D both moves do
// nothing.
void BaseCharacter::Awake() {
    _rb = GetComponent<Rigidbody2D>();
    _collider = GetComponent<Collider2D>();
}

void BaseCharacter::MoveX(float x) {
    Rigidbody2D* rb = _rb.get();
    if (!rb) return;
    rb->SetVelocity({_moveSpeed * x, rb->velocity().y});
}

void BaseCharacter::Move(Vector2 dir) {
    Rigidbody2D* rb = _rb.get();
    if (!rb) return;
    // The direction is not normalised, so speed follows the stick: length 0.5 at the default 7
    // gives 3.5.
    rb->SetVelocity(dir.sqrMagnitude() > 0.01f ? dir * _moveSpeed : Vector2{0, 0});
}

}  // namespace KovaniWorld
