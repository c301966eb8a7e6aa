// Tween and Sequence: timed changes of a value, alone or placed on a timeline.
//
// Both are made by the builders in Tweens.h and owned by the tween manager; game code keeps
// them as Ref<Tween> / Ref<Sequence> (aliases TweenRef, SequenceRef), which test false once
// the tween has completed or been killed. Notes for maintainers:
// - A tween takes its start value when it starts (after its delay), not when it is built;
//   a relative ("by") tween's end is that start plus its value.
// - A tween belongs to a target object; once the target is gone the tween dies quietly
//   (no value written, no completion). Tweens keep running while the target is inactive.
// - A tween put into a sequence no longer runs on its own: the sequence drives it on its
//   own clock (scaled or unscaled), and the tween's own SetUpdate is ignored.
// - A sequence dies quietly when its own target is gone or when a tween still to run in it
//   has lost its target, so completion steps never meet half-destroyed objects.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

/// Which clock drives a tween: game time (scaled by Time::timeScale) or real time.
enum class UpdateMode { Scaled, Unscaled };
/// How a rotation reaches an absolute end angle: the short way round, or through the whole
/// numeric difference (-90 -> 270 turns a full 360).
enum class RotateMode { Shortest, Full };

class Sequence;
struct TweenChannel;
struct TweenManager;

/// What tweens, sequences and delayed calls share: clock, delay, target, completion.
class Playable : public Object {
public:
    ~Playable() override;
    BLOCK_POOL_ALLOCATED  // tweens and delayed calls come and go every frame

    /// Stops it where it stands, without its completion; with complete = true it first jumps
    /// to its end values and runs its completion (and, for a sequence, the rest of its steps).
    void Kill(bool complete = false);
    /// True until it completes or is killed (also while it waits out its delay).
    bool IsPlaying() const { return !_done; }
    /// The object it belongs to, or null when it has none or the object is gone.
    Object* target() const { return _target.get(); }

protected:
    explicit Playable(Object* target) : _target(target), _hasTarget(target != nullptr) {}

    /// Moves it to `seconds` after it was first advanced (its delay included).
    virtual void AdvanceTo(double seconds) = 0;
    /// Jumps to the end and completes.
    virtual void CompleteNow() = 0;
    /// Whether it has lost an object it depends on.
    virtual bool LostTarget() const { return _hasTarget && !_target.alive(); }
    /// Ends it without completion.
    virtual void Die();
    /// Ends it and runs its completion callback.
    void Finish();

    Ref<Object> _target;
    bool _hasTarget = false;
    bool _done = false;
    float _delaySeconds = 0;
    UpdateMode _update = UpdateMode::Scaled;
    double _elapsedSeconds = 0;     // clock of a playable that runs on its own, delay included
    Sequence* _sequence = nullptr;  // the sequence that drives it, if any
    std::function<void()> _onComplete;

    friend struct TweenManager;
    friend class Sequence;
};

/// A float, vector or colour moving from its start to an end value over a duration.
class Tween final : public Playable {
public:
    ~Tween() override;

    /// The curve of the motion (default OutQuad).
    Tween& SetEase(Ease ease);
    /// Seconds to wait before starting (the start value is read when the wait ends).
    Tween& SetDelay(float seconds);
    /// With true, the end value is an offset added to the start value.
    Tween& SetRelative(bool relative = true);
    /// Game time (default) or real time; ignored once the tween is in a sequence.
    Tween& SetUpdate(UpdateMode mode);
    /// For rotations: the short way (default) or through the whole difference. Relative
    /// rotations always turn by exactly their value.
    Tween& SetRotateMode(RotateMode mode);
    /// Runs once when the tween reaches its end; never when killed or when its target is gone.
    Tween& OnComplete(std::function<void()> fn);

    /// Seconds from start to end, delay excluded.
    float duration() const { return _durationSeconds; }
    /// Seconds of delay before the start.
    float delay() const { return _delaySeconds; }

private:
    friend struct TweenManager;
    friend class Sequence;
    Tween(Object* target, std::unique_ptr<TweenChannel> channel, float seconds);

    void AdvanceTo(double seconds) override;
    void CompleteNow() override;
    void Begin();

    std::unique_ptr<TweenChannel> _channel;  // null for a delayed call
    float _durationSeconds = 0;
    Ease _ease = Ease::OutQuad;
    bool _relative = false;
    RotateMode _rotateMode = RotateMode::Shortest;
    bool _started = false;
};

/// A timeline of tweens, pauses and callbacks, played as one.
class Sequence final : public Playable {
public:
    ~Sequence() override;

    /// Places the tween at the current end of the sequence.
    Sequence& Append(Tween& tween);
    /// Places the tween to start together with the last placed step.
    Sequence& Join(Tween& tween);
    /// Places the tween at `atSeconds` from the sequence's start.
    Sequence& Insert(float atSeconds, Tween& tween);
    /// Adds a pause of `seconds` at the current end.
    Sequence& AppendInterval(float seconds);
    /// Adds a call at the current end.
    Sequence& AppendCallback(std::function<void()> fn);
    /// Seconds to wait before the sequence starts.
    Sequence& SetDelay(float seconds);
    /// Game time (default) or real time for the whole sequence.
    Sequence& SetUpdate(UpdateMode mode);
    /// Runs once when every step is done; never when killed or when a target is gone.
    Sequence& OnComplete(std::function<void()> fn);

    /// Seconds from the first step to the end of the last, delay excluded.
    float duration() const;

private:
    friend struct TweenManager;
    struct Step {
        float startSeconds = 0;
        Tween* tween = nullptr;  // owned by the manager, kept alive while this sequence lives
        std::function<void()> callback;
        bool fired = false;
    };
    explicit Sequence(Object* target) : Playable(target) {}

    bool Place(float atSeconds, Tween& tween);
    void AddStep(Step step);
    void ReleaseTweens();
    void AdvanceTo(double seconds) override;
    void CompleteNow() override;
    bool LostTarget() const override;
    void Die() override;

    // Sorted by start; equal starts keep the order they were added. From the block pool, like
    // the sequence itself.
    std::vector<Step, BlockPool::Allocator<Step>> _steps;
    float _endSeconds = 0;        // end of the appended pauses
    float _lastStartSeconds = 0;  // start of the last placed step (where Join places)
};

using TweenRef = Ref<Tween>;
using SequenceRef = Ref<Sequence>;
