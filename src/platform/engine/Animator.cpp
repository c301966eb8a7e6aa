// Animator: parameters, states, transitions, events and sprite frames (see Animator.h).
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/LentVector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

float AnimationCurve::Evaluate(float seconds) const {
    if (keys.empty()) return 0;
    if (seconds <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        if (seconds > b.time) continue;
        const float span = b.time - a.time;
        return span > 0 ? a.value + (b.value - a.value) * (seconds - a.time) / span : b.value;
    }
    return keys.back().value;
}

// The returned reference points into `_states`, so a later AddState may leave it dangling; finish
// the setup through it before adding the next state.
AnimatorState& Animator::AddState(AnimatorState state) {
    _states.push_back(std::move(state));
    // The first state is entered inside this call: its events at time 0 fire and its first frame
    // and curve values apply now. Events at time 0 added afterwards through the returned reference
    // miss this entry.
    if (_states.size() == 1) Enter(0);
    return _states.back();
}

void Animator::AddTransition(AnimatorTransition transition) {
    _transitions.push_back(std::move(transition));
}

void Animator::AddBool(const std::string& name, bool value) {
    _bools[name] = value;
}
void Animator::AddFloat(const std::string& name, float value) {
    _floats[name] = value;
}
// Having a key in `_triggers` is what makes a name a trigger for ConditionsHold and Advance,
// whatever its value. SetTrigger and ResetTrigger create the key too.
void Animator::AddTrigger(const std::string& name) {
    _triggers[name] = false;
}

AnimatorState* Animator::FindState(const std::string& name) {
    for (auto& state : _states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    _bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
    _floats[name] = value;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void Animator::SetTrigger(const std::string& name) {
    _triggers[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
    _triggers[name] = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = _triggers.find(name);
    return it != _triggers.end() && it->second;
}

// Bypasses the transitions and their conditions. When two states share a name, the first one added
// is taken. Enter fires the events at time 0 before this returns, so a callback may already have
// moved on to yet another state when the result is true.
bool Animator::Play(const std::string& stateName) {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == stateName) {
            Enter(i);
            return true;
        }
    }
    Log::Warning("Animator: no state named '" + stateName + "' on " + gameObject().name);
    return false;
}

const AnimatorState* Animator::current() const {
    return _states.empty() ? nullptr : &_states[_current];
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorState* state = current();
    if (!state) return info;
    info.name = state->name;
    const float stateSpeed = StateSpeed(*state);
    // Only the state's own speed counts here, not the animator-wide `speed`: length 1 at state
    // speed 2 reports 0.5. A held state (speed 0) reports its unscaled length instead of dividing
    // by zero.
    info.length = stateSpeed > 0 ? state->length / stateSpeed : state->length;
    // Both values are in seconds at speed 1, so the speed cancels out. A state without length
    // counts as finished, which lets an exit time of 1 pass at once.
    info.normalizedTime = state->length > 0 ? _stateSeconds / state->length : 1.0f;
    return info;
}

std::string Animator::currentStateName() const {
    return GetCurrentAnimatorStateInfo().name;
}

float Animator::currentStateLength() const {
    return GetCurrentAnimatorStateInfo().length;
}

std::vector<AnimationClipInfo> Animator::animationClips() const {
    std::vector<AnimationClipInfo> clips;
    clips.reserve(_states.size());
    for (const AnimatorState& state : _states)
        clips.push_back({state.name, state.length});
    return clips;
}

// A speed parameter that was never set reads as 0 and so holds the state still.
float Animator::StateSpeed(const AnimatorState& state) const {
    return state.speedParameter.empty() ? state.speed
                                        : state.speed * GetFloat(state.speedParameter);
}

void Animator::Update() {
    if (updateMode == AnimatorUpdateMode::Normal) Advance(Time::deltaTime());
}

void Animator::FixedUpdate() {
    if (updateMode == AnimatorUpdateMode::AnimatePhysics) Advance(Time::fixedDeltaTime());
}

void Animator::Advance(float seconds) {
    if (_states.empty()) return;
    if (const AnimatorTransition* transition = FindTransition()) {
        // Triggers are used up before Play, so one that an entry event sets again survives for the
        // next check.
        for (const auto& condition : transition->conditions) {
            if (_triggers.count(condition.parameter)) ResetTrigger(condition.parameter);
        }
        // Copied because Play can run event callbacks, and one that adds a transition may move the
        // list `transition` points into.
        const std::string target = transition->to;
        // After an unknown target the step ends here: no time passes for the current state.
        if (!Play(target)) return;
    }
    // Looked up only now, since Play may have changed `_current`; the state just entered receives
    // this whole step.
    const AnimatorState& state = _states[_current];
    const float before = _stateSeconds;
    // A negative speed product holds the state rather than playing it backwards. A step of 0.02 at
    // state speed 2 and animator speed 0.5 adds 0.02.
    float after = before + std::max(0.0f, seconds * StateSpeed(state) * speed);
    // At the end of a state that does not loop, `before` and `after` become equal, so FireEvents
    // returns early and the last events do not repeat. A looping state's time keeps growing and is
    // wrapped where it is read.
    if (!state.loop) after = std::min(after, state.length);
    // Stored before the events fire: a callback that plays another state resets this to 0, and a
    // later store would overwrite that.
    _stateSeconds = after;
    FireEvents(before, after);
    RefreshFrame();
    ApplyCurves();
}

// All conditions must hold, so an empty list always does.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const auto& c : transition.conditions) {
        // A trigger hides a bool of the same name.
        const bool isTrigger = _triggers.count(c.parameter) > 0;
        const bool flag = isTrigger ? IsTriggerSet(c.parameter) : GetBool(c.parameter);
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!flag) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (flag) return false;
                break;
            case AnimatorConditionMode::Greater:
                // Equality with the threshold fails, and so does NaN, because the comparison
                // itself is negated.
                if (!(GetFloat(c.parameter) > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(GetFloat(c.parameter) < c.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition) const {
    if (!transition.hasExitTime) return true;
    // Progress is not wrapped, so in a looping state an exit time of 0.5 stays reached through all
    // later passes, not just the second half of each.
    return GetCurrentAnimatorStateInfo().normalizedTime >= transition.exitTime;
}

// Expects at least one state, which Advance checks first. The result points into `_transitions`.
const AnimatorTransition* Animator::FindTransition() const {
    const std::string& name = _states[_current].name;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : _transitions) {
            const bool fits = pass == 0 ? t.from.empty() : t.from == name;
            // An any-state transition into the state we are in would restart it every frame.
            if (!fits || (pass == 0 && t.to == name && t.conditions.empty())) continue;
            if (ConditionsHold(t) && ExitTimeReached(t)) return &t;
        }
    }
    return nullptr;
}

// State and time are set before the events fire, so a callback sees the new state. If it plays
// another one, the two calls after it work on that newer state.
void Animator::Enter(size_t stateIndex) {
    _current = stateIndex;
    _stateSeconds = 0;
    FireEvents(-1.0f, 0.0f);  // events placed at the very start fire on entry
    RefreshFrame();
    ApplyCurves();
}

// Fires what lies after `fromSeconds` up to and including `toSeconds`. As each step starts where
// the last ended, an event on the border fires once.
void Animator::FireEvents(float fromSeconds, float toSeconds) {
    const AnimatorState& state = _states[_current];
    if (state.events.empty() || toSeconds <= fromSeconds) return;
    const float length = state.length;
    // Passes are numbered from 0. With length 1, a step from 0.9 to 2.3 covers passes 0 to 2, and
    // an event at 0.25 fires at 1.25 and 2.25. The clamp handles the -1 that Enter passes.
    const int firstPass =
        length > 0 ? std::max(0, static_cast<int>(std::floor(fromSeconds / length))) : 0;
    const int lastPass =
        (length > 0 && state.loop) ? static_cast<int>(std::floor(toSeconds / length)) : 0;
    auto due = [&](const AnimationEvent& e, int pass) {
        const float at = static_cast<float>(pass) * length + e.time;
        return at > fromSeconds && at <= toSeconds && (e.callback || !e.function.empty());
    };
    // Most frames pass no event: look first, so they copy nothing.
    bool any = false;
    for (int pass = firstPass; pass <= lastPass && !any; ++pass) {
        for (const auto& e : state.events)
            any = any || due(e, pass);
    }
    if (!any) return;
    // Copy: a callback may change the machine (set a trigger, play another state). The copy
    // goes into the spare list, whose strings keep their room; a nested firing (a handler
    // that plays another state) finds it taken and makes its own.
    LentVector<AnimationEvent> events(_spareEvents);
    // From here on `state` is not read again, since a callback that adds a state could move it.
    events->assign(state.events.begin(), state.events.end());
    const size_t stateBefore = _current;
    // Events go out pass by pass, within a pass in list order rather than by time. Once a callback
    // switches state, the old state's remaining events are dropped.
    for (int pass = firstPass; pass <= lastPass && _current == stateBefore; ++pass) {
        for (const auto& e : *events) {
            if (due(e, pass)) SendEvent(e);
            if (_current != stateBefore) break;
        }
    }
    for (AnimationEvent& e : *events)
        e.callback = nullptr;  // what a callback holds is not kept alive by the spare copy
}

// An event with both a callback and a function runs both, callback first.
void Animator::SendEvent(const AnimationEvent& event) {
    if (event.callback) event.callback();
    if (event.function.empty()) return;
    bool handled = false;
    // Listed first: a handler may add or remove components of the object. Into the spare
    // list, taken like the events' (a handler may send another event).
    LentVector<Ref<Component>> receivers(_spareReceivers);
    receivers->clear();
    for (const auto& component : gameObject().components()) {
        if (!component->isDestroyPending() &&
            dynamic_cast<AnimationEventReceiver*>(component.get()))
            receivers->emplace_back(component.get());
    }
    for (const Ref<Component>& component : *receivers) {
        // Cast again because an earlier handler may have changed the components; a null result is
        // skipped.
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get());
        // Every receiver is asked, even after one has handled the event.
        if (receiver && receiver->OnAnimationEvent(event.function)) handled = true;
    }
    // Emptied so the spare list keeps its room but no references to components.
    receivers->clear();
    if (!handled) {
        Log::Warning("Animator: no receiver on " + gameObject().name + " handles the event '" +
                     event.function + "'");
    }
}

void Animator::ApplyCurves() {
    const AnimatorState& state = _states[_current];
    if (state.curves.empty()) return;
    float local = _stateSeconds;
    // Time 2.25 in a state of length 1 samples the curves at 0.25.
    if (state.loop && state.length > 0) local = std::fmod(_stateSeconds, state.length);
    for (const AnimationCurve& curve : state.curves) {
        // The path is looked up on each call, and a curve whose child is not found is skipped.
        Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (!target) continue;
        const float value = curve.Evaluate(local);
        switch (curve.property) {
            case AnimatedProperty::LocalRotationZ: {
                // Read, changed and written back whole, so the other axes keep their values.
                Vector3 euler = target->localEulerAngles();
                euler.z = value;
                target->SetLocalEulerAngles(euler);
                break;
            }
            case AnimatedProperty::LocalPositionX:
            case AnimatedProperty::LocalPositionY: {
                Vector3 p = target->localPosition();
                (curve.property == AnimatedProperty::LocalPositionX ? p.x : p.y) = value;
                target->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::LocalScaleX: {
                Vector3 scale = target->localScale();
                scale.x = value;
                target->SetLocalScale(scale);
                break;
            }
        }
    }
}

void Animator::RefreshFrame() {
    const AnimatorState& state = _states[_current];
    std::shared_ptr<Sprite> frame;
    if (!state.frames.empty()) {
        float local = state.length > 0 ? _stateSeconds : 0;
        if (state.loop && state.length > 0) local = std::fmod(_stateSeconds, state.length);
        // A state without length shows its last frame.
        const float share = state.length > 0 ? local / state.length : 1.0f;
        const size_t count = state.frames.size();
        // Four frames at share 0.6 give 2.4, so index 2. Share 1, the end of a state that does not
        // loop, would give 4 and is clamped to 3.
        const size_t index =
            std::min(count - 1, static_cast<size_t>(share * static_cast<float>(count)));
        frame = state.frames[index];
    }
    // Compares pointers, so the callback runs only on a real change, including a change to null
    // for a state without frames. A handler assigned later is not told of the frame already
    // showing.
    if (frame == _frame) return;
    _frame = frame;
    if (onFrameChanged) onFrameChanged(_frame);
}
