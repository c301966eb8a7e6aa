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
// Finding the way (on a map with ChaseRoutes): a chaser walks the straight line while it is
// clear of walls for its body, and otherwise follows the shared route round what stands
// between. A chaser that has moved less than STUCK_DISTANCE for STUCK_SECONDS while out of
// reach (pressed against another fighter, or a corner the grid does not show) walks round for
// DETOUR_SECONDS: sideways, on the side nearer the target by the route. A wanderer about to
// walk into a wall turns to a free direction instead of pressing on.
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
    static constexpr float STUCK_DISTANCE = 0.1f;  // world units
    static constexpr float STUCK_SECONDS = 1;      // game time
    static constexpr float DETOUR_SECONDS = 0.8f;  // game time of walking round
    static constexpr float WALL_LOOK = 0.45f;      // world units a wanderer looks ahead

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
    /// Seconds of the chase so far without moving STUCK_DISTANCE (reset by each detour).
    float stuckSeconds() const { return _stuckSeconds; }
    /// The longest such stretch this character has had in the raid (seconds).
    float longestStuck() const { return _longestStuck; }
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
    void Start() override;

private:
    /// SearchTarget for the player only.
    void SearchPlayer();
    void Wander(float dt);
    void Chase(float dt);
    /// The chase's direction: straight at the target, round walls, or the running detour.
    Vector2 ChaseWay(Vector2 straight, float dt);
    /// Counts the time without progress and starts a detour after STUCK_SECONDS.
    void WatchForStuck(float dt, Vector2 way);
    /// A free direction round an obstacle met walking along `way`.
    Vector2 WayRound(Vector2 way);
    /// A new wander direction when the current one runs into a wall within WALL_LOOK.
    void TurnFromWalls();
    void BeginChase();
    void AttackState(float dt);
    void Idle(float dt);
    /// Distance to the target in the plane, and the unit direction towards it.
    float TargetDistance(Vector2& direction) const;

    float _bodyRadius = 0.36f;  // world units, from the body's circle at start
    Vector2 _stuckAnchor;
    float _stuckSeconds = 0;
    float _longestStuck = 0;
    Vector2 _detourDirection;
    float _detourSeconds = 0;
};

}  // namespace Brindor
