// Animator: a small state machine that plays sprite animations and answers which state it is in.
//
// An animator holds parameters (bools, floats, triggers), states (a name, a length in seconds,
// a playback speed, sprite frames spread evenly over the length, events at given times) and
// transitions between states on parameter conditions or at the end of a state. It advances in
// Update by the scaled frame time. Behaviour code sets parameters and asks for the current
// state's name and length; the renderer side gets the current frame through currentFrame() or
// the onFrameChanged callback (the scene wires that to a SpriteRenderer or an Image, so the
// engine never includes render code).
//
// Notes for a maintainer:
// - Transitions are checked once per Update, before time advances; the first transition whose
//   conditions hold wins (any-state transitions first, then those of the current state, each
//   in the order they were added). A trigger is used up by the transition that fires on it.
// - A transition with an exit time waits until the state has played that share of its length
//   (1 = its end); it may have conditions on top.
// - Entering a state (even the same one again) restarts it at time 0 and fires its events
//   from the start; events fire once per pass as the state's time crosses them.
// - An event either runs its callback or, named by `function`, is sent to every component on
//   the animator's object that is an AnimationEventReceiver (the way a designer's clip calls
//   "AttackStateOpen" on the character's script without the scene code wiring each one).
// - A state may move objects below the animator: its curves set a local rotation, position
//   or scale of the child at a path, sampled (linearly between keys) after every advance.
// - A state's speed may follow a float parameter (`speedParameter`), so code sets how fast
//   one clip plays ("AttackSpeed") without rebuilding the state.
// - With updateMode AnimatePhysics the machine advances in the fixed step by the fixed step,
//   so what its curves move (a swung weapon's trigger) stands where it should at every
//   physics step instead of jumping by a whole frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

/// An event's callback, shared by the copies of its event: the animator copies a state's
/// events before firing them, and copying what a callable captured could cost a heap block
/// every time an event fires.
class EventCallback {
public:
    EventCallback() = default;
    EventCallback(std::nullptr_t) {}  // NOLINT: "callback = nullptr" clears it
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, EventCallback> &&
                                                std::is_invocable_v<std::decay_t<F>&>>>
    EventCallback(F&& f)  // NOLINT: made from a lambda in place, like std::function
        : _call(std::make_shared<const std::function<void()>>(std::forward<F>(f))) {}

    explicit operator bool() const { return _call && *_call; }
    void operator()() const { (*_call)(); }

private:
    std::shared_ptr<const std::function<void()>> _call;
};

/// One call at a point of a state's playback.
struct AnimationEvent {
    float time = 0;  // seconds into the state, at speed 1
    EventCallback callback;
    std::string function{};  // sent to the object's AnimationEventReceivers when set
};

/// A component that answers animation events sent by name.
class AnimationEventReceiver {
public:
    /// Runs the handler named `function`; false when this receiver has none of that name.
    virtual bool OnAnimationEvent(std::string_view function) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

/// What an animation curve sets on its object.
enum class AnimatedProperty { LocalRotationZ, LocalPositionX, LocalPositionY, LocalScaleX };

struct AnimationKey {
    float time = 0;  // seconds into the state, at speed 1
    float value = 0;
};

/// One animated value of the object at `path` below the animator ("" = its own object).
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalRotationZ;
    std::vector<AnimationKey> keys;  // in time order

    /// The value at `seconds`: linear between keys, held before the first and after the last.
    float Evaluate(float seconds) const;
};

/// A clip as callers list them: a state's name and its length at speed 1.
struct AnimationClipInfo {
    std::string name;
    float length = 0;
};

/// One state of the machine.
struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    float speed = 1;   // playback speed multiplier
    bool loop = true;  // otherwise the state holds its last frame at its end
    std::vector<std::shared_ptr<Sprite>> frames;  // spread evenly over the length
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurve> curves{};
    std::string speedParameter{};  // a float parameter that multiplies the speed, if set
};

/// When the machine advances.
enum class AnimatorUpdateMode { Normal, AnimatePhysics };

/// How a transition tests one parameter.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;  // for Greater and Less
};

/// A change of state; `from` empty means "from any state".
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // share of the state's length (1 = its end)
};

/// What the animator plays now.
struct AnimatorStateInfo {
    std::string name;
    float length = 0;          // seconds the state takes at its speed
    float normalizedTime = 0;  // passes through the state (1.5 = halfway through the second)
    bool IsName(const std::string& stateName) const { return name == stateName; }
};

class Animator : public Component {
public:
    // ---- Building ------------------------------------------------------------------------
    /// Adds a state; the first one added is the default state. Returns it for further setup.
    AnimatorState& AddState(AnimatorState state);
    /// Adds a transition (see the banner for the order of checks).
    void AddTransition(AnimatorTransition transition);
    /// Declares parameters with their starting values (undeclared ones read false / 0).
    void AddBool(const std::string& name, bool value = false);
    void AddFloat(const std::string& name, float value = 0);
    void AddTrigger(const std::string& name);
    /// The state of that name, or null.
    AnimatorState* FindState(const std::string& name);

    // ---- Parameters ----------------------------------------------------------------------
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    /// Sets a trigger; it stays set until a transition uses it or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // ---- Playback ------------------------------------------------------------------------
    /// Switches to a state at once, from its start; false (logged) for an unknown name.
    bool Play(const std::string& stateName);
    /// The current state's name, length and progress.
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    /// The current state's name ("" before any state exists).
    std::string currentStateName() const;
    /// Seconds the current state takes at its speed (0 before any state exists).
    float currentStateLength() const;
    /// The sprite to draw now (null when the state has no frames).
    std::shared_ptr<Sprite> currentFrame() const { return _frame; }
    /// Advances by `seconds` of state time: transitions, events, frame (Update calls it).
    void Advance(float seconds);

    /// Every state as a clip, in the order they were added.
    std::vector<AnimationClipInfo> animationClips() const;

    /// Called whenever the frame to draw changes (the scene sets a renderer's sprite here).
    std::function<void(const std::shared_ptr<Sprite>&)> onFrameChanged;
    /// Scales every state's speed (0 holds the animation).
    float speed = 1;
    /// Per frame by the scaled frame time, or per fixed step by the fixed step.
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition) const;
    const AnimatorTransition* FindTransition() const;
    void Enter(size_t stateIndex);
    void FireEvents(float fromSeconds, float toSeconds);
    void SendEvent(const AnimationEvent& event);
    void RefreshFrame();
    void ApplyCurves();
    float StateSpeed(const AnimatorState& state) const;
    const AnimatorState* current() const;

    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::map<std::string, bool> _bools;
    std::map<std::string, float> _floats;
    std::map<std::string, bool> _triggers;
    size_t _current = 0;
    float _stateSeconds = 0;  // seconds into the current state, at speed 1, all passes
    std::shared_ptr<Sprite> _frame;
    std::vector<AnimationEvent> _spareEvents;     // FireEvents' copy, kept for its room
    std::vector<Ref<Component>> _spareReceivers;  // SendEvent's list, kept likewise
};
