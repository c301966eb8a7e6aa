// BaseCharacter: a side-view character moved by setting its rigid body's velocity.
//
// Depends on: physics Rigidbody2D and Collider2D.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Rigidbody2D;
class Collider2D;

namespace KovaniWorld {

class BaseCharacter : public Component {
public:
    static constexpr float DEFAULT_MOVE_SPEED = 7.0f;

    /// Horizontal velocity moveSpeed * x (world units per second); the vertical one is kept.
    void MoveX(float x);
    /// Velocity dir * moveSpeed, or rest for a stick inside its dead zone (squared length 0.01).
    void Move(Vector2 dir);

    /// World units per second at full stick.
    void SetMoveSpeed(float unitsPerSecond) { _moveSpeed = unitsPerSecond; }
    float moveSpeed() const { return _moveSpeed; }

protected:
    void Awake() override;

    Ref<Rigidbody2D> _rb;
    Ref<Collider2D> _collider;
    float _moveSpeed = DEFAULT_MOVE_SPEED;
};

}  // namespace KovaniWorld
