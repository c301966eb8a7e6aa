// AiCharacter: the small state machine that enemies and allies share — wander, chase, attack
// (and idle, which no transition enters).
//
// Every frame the subclass searches for a target (SearchTarget) and then runs the handler of
// the current state. Wander moves at wanderSpeed x moveSpeed in a direction renewed every
// wanderInterval seconds and chases once a target is set; Chase moves towards the target at
// chaseSpeed x moveSpeed and attacks once it is within reach (the weapon's range plus its
// offset, measured in the plane; exactly at the reach counts as within); Attack stops the body
// and swings every attackInterval seconds, back to Chase beyond reach and to Wander without a
// target. The search uses one reused list, so a frame of AI allocates nothing.
//
// The character's "UI/hpSlider" shows the share of hit points left.
//
// Depends on: CharacterBase, Weapon, physics queries, ui Slider.
#pragma once

#include "platform/engine/Math.h"
#include "raid/CharacterBase.h"

class Slider;
class GameObject;

namespace Brindor {

class AiCharacter : public CharacterBase {
public:
    enum class EnemyState { Idle = 0, Wander = 1, Chase = 2, Attack = 3 };

    EnemyState currentState = EnemyState::Idle;
    float detectRadius = 5;    // world units of the target search
    float attackInterval = 2;  // seconds between attack attempts; the weapon's cooldown at start
    float wanderInterval = 3;  // seconds between wander directions
    float wanderSpeed = 0.5f;  // factor of moveSpeed while wandering
    float chaseSpeed = 0.7f;   // factor of moveSpeed while chasing
    float attackTimer = 0;     // seconds
    float wanderTimer = 0;     // seconds
    Ref<GameObject> target;
    Vector2 wanderDirection;
    Ref<Slider> hpSlider;

    void TakeDamage(int32_t damage) override;

    /// Runs the handler of the current state for a frame of `dt` seconds.
    void RunState(float dt);
    /// Takes a random direction of unit length (or none for a point at the centre).
    void PickWanderDirection();
    /// The first character of another faction inside the detect circle (in the physics
    /// engine's order) becomes the target, with `playerOnly` only one tagged "Player"; none
    /// when there is none.
    void SearchTarget(bool playerOnly);

protected:
    /// The start steps' shared end: health bar full, attack interval from the weapon placed
    /// in the scene, a random look, the fist, a random name.
    void Init();
    /// The shared part of the start steps after the base one: side, tag, wandering.
    void StartAs(Faction side, const char* tag);

private:
    void Wander(float dt);
    void Chase();
    void AttackState(float dt);
    void Idle(float dt);
    /// Distance to the target in the plane, and the unit direction towards it.
    float TargetDistance(Vector2& direction) const;
};

}  // namespace Brindor
