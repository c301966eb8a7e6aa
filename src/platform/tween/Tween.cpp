// Tween and Sequence: how one tween moves and how a sequence drives its steps.
//
// Depends on the engine's Object (lifetime handles) and Log. Time never enters here: the
// manager (Tweens.cpp) hands every playable its clock, so these classes stay pure timing.
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/tween/TweenChannel.h"

namespace {

// Frame deltas are floats: sixty frames of 1/60 s may add up to a hair under one second,
// and a one-second tween must still end on the sixtieth frame.
constexpr double END_EPSILON_SECONDS = 1e-6;

float NonNegative(float seconds) {
    return seconds > 0 ? seconds : 0;
}  // also maps NaN to 0

}  // namespace

// ---- Playable ----------------------------------------------------------------------------

Playable::~Playable() = default;

void Playable::Kill(bool complete) {
    if (_done) return;
    if (complete) {
        CompleteNow();
    } else {
        Die();
    }
}

void Playable::Die() {
    _done = true;
    _onComplete = nullptr;
    EndLife();
}

void Playable::Finish() {
    _done = true;
    EndLife();
    // Moved out first: the callback may kill or build tweens, even this one's sequence.
    auto fn = std::move(_onComplete);
    _onComplete = nullptr;
    if (fn) fn();
}

// ---- Tween -------------------------------------------------------------------------------

Tween::Tween(Object* target, std::unique_ptr<TweenChannel> channel, float seconds)
    : Playable(target), _channel(std::move(channel)), _durationSeconds(NonNegative(seconds)) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    _delaySeconds = NonNegative(seconds);
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    _relative = relative;
    return *this;
}
Tween& Tween::SetUpdate(UpdateMode mode) {
    _update = mode;
    return *this;
}
Tween& Tween::SetRotateMode(RotateMode mode) {
    _rotateMode = mode;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    return *this;
}

void Tween::Begin() {
    _started = true;
    if (_channel) _channel->Capture(_relative, _rotateMode);
}

void Tween::AdvanceTo(double seconds) {
    if (_done || seconds + END_EPSILON_SECONDS < _delaySeconds) return;
    if (!_started) Begin();
    const double local = seconds - _delaySeconds;
    if (local >= _durationSeconds - END_EPSILON_SECONDS) {
        CompleteNow();
        return;
    }
    if (_channel) _channel->Apply(Evaluate(_ease, static_cast<float>(local / _durationSeconds)));
}

void Tween::CompleteNow() {
    if (_done) return;
    if (LostTarget()) {
        Die();
        return;
    }
    if (!_started) Begin();
    if (_channel) _channel->ApplyEnd();
    Finish();
}

// ---- Sequence ----------------------------------------------------------------------------

Sequence::~Sequence() = default;

bool Sequence::Place(float atSeconds, Tween& tween) {
    if (_done) {
        Log::Warning("Tween: cannot add to a sequence that has ended");
        return false;
    }
    if (tween._done || tween._sequence || tween._elapsedSeconds > 0) {
        Log::Warning(
            "Tween: a tween that is already in a sequence, running or finished cannot join a "
            "sequence");
        return false;
    }
    tween._sequence = this;
    AddStep({NonNegative(atSeconds), &tween, nullptr, false});
    return true;
}

void Sequence::AddStep(Step step) {
    const auto at =
        std::upper_bound(_steps.begin(), _steps.end(), step.startSeconds,
                         [](float start, const Step& s) { return start < s.startSeconds; });
    _lastStartSeconds = step.startSeconds;
    _steps.insert(at, std::move(step));
}

Sequence& Sequence::Append(Tween& tween) {
    Place(duration(), tween);
    return *this;
}
Sequence& Sequence::Join(Tween& tween) {
    Place(_lastStartSeconds, tween);
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween& tween) {
    Place(atSeconds, tween);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    const float start = duration();
    _lastStartSeconds = start;
    _endSeconds = start + NonNegative(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (!_done) AddStep({duration(), nullptr, std::move(fn), false});
    return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
    _delaySeconds = NonNegative(seconds);
    return *this;
}
Sequence& Sequence::SetUpdate(UpdateMode mode) {
    _update = mode;
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    return *this;
}

float Sequence::duration() const {
    float end = _endSeconds;
    for (const Step& s : _steps) {
        const float length = s.tween ? s.tween->delay() + s.tween->duration() : 0;
        end = std::max(end, s.startSeconds + length);
    }
    return end;
}

void Sequence::AdvanceTo(double seconds) {
    if (_done || seconds + END_EPSILON_SECONDS < _delaySeconds) return;
    const double local = seconds - _delaySeconds;
    // By index: a callback may append to this very sequence.
    for (size_t i = 0; i < _steps.size(); ++i) {
        const float start = _steps[i].startSeconds;
        if (start > local + END_EPSILON_SECONDS) break;
        if (Tween* tween = _steps[i].tween) {
            tween->AdvanceTo(local - start);
        } else if (!_steps[i].fired) {
            _steps[i].fired = true;
            auto fn = _steps[i].callback;
            if (fn) fn();
        }
        if (_done) return;  // a step killed the sequence
    }
    if (local >= duration() - END_EPSILON_SECONDS) {
        ReleaseTweens();
        Finish();
    }
}

void Sequence::CompleteNow() {
    if (_done) return;
    if (LostTarget()) {
        Die();
        return;
    }
    for (size_t i = 0; i < _steps.size(); ++i) {
        if (Tween* tween = _steps[i].tween) {
            tween->CompleteNow();
        } else if (!_steps[i].fired) {
            _steps[i].fired = true;
            auto fn = _steps[i].callback;
            if (fn) fn();
        }
        if (_done) return;
    }
    ReleaseTweens();
    Finish();
}

bool Sequence::LostTarget() const {
    if (Playable::LostTarget()) return true;
    return std::any_of(_steps.begin(), _steps.end(), [](const Step& s) {
        return s.tween && !s.tween->_done && s.tween->LostTarget();
    });
}

void Sequence::Die() {
    ReleaseTweens();
    Playable::Die();
}

void Sequence::ReleaseTweens() {
    // The tweens go back to the manager, dead, which frees them at its next sweep.
    for (Step& s : _steps) {
        if (!s.tween) continue;
        s.tween->_sequence = nullptr;
        if (!s.tween->_done) s.tween->Die();
        s.tween = nullptr;
        s.fired = true;  // a released step is spent, never mistaken for a pending callback
    }
}
