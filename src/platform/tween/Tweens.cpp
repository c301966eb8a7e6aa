// Tweens: the tween manager and the builders.
//
// Depends on the engine core: Engine (the Tweens phase hook), Time (the clocks), Transform
// (the property builders). Notes for maintainers:
// - The manager owns every playable in creation order, tweens inside sequences too (the
//   sequence only drives them). Nothing is freed while the phase runs: kills only mark, and
//   one sweep at the end of the phase frees what is done. Refs test false from the kill on.
// - Playables built during the phase (by a callback) wait for the next phase.
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenChannel.h"

// ---- Channels ----------------------------------------------------------------------------

namespace {

// Unclamped blends: back and elastic curves leave 0..1 on purpose.
float Blend(float a, float b, float k) {
    return a + (b - a) * k;
}
Vector2 Blend(Vector2 a, Vector2 b, float k) {
    return a + (b - a) * k;
}
Vector3 Blend(Vector3 a, Vector3 b, float k) {
    return a + (b - a) * k;
}
Color Blend(Color a, Color b, float k) {
    return {Blend(a.r, b.r, k), Blend(a.g, b.g, k), Blend(a.b, b.b, k), Blend(a.a, b.a, k)};
}
float Add(float a, float b) {
    return a + b;
}
Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <TweenValue T>
class ValueChannel final : public TweenChannel {
public:
    ValueChannel(std::function<T()> getter, std::function<void(T)> setter, T value)
        : _get(std::move(getter)), _set(std::move(setter)), _value(value) {}

    void Capture(bool relative, RotateMode /*mode*/) override {
        _from = _get();
        _to = relative ? Add(_from, _value) : _value;
    }
    void Apply(float k) override { _set(Blend(_from, _to, k)); }
    void ApplyEnd() override { _set(_to); }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _value;  // the end, or the offset of a relative tween
    T _from{};
    T _to{};
};

// An angle in degrees: the shortest way ends on the asked angle, though it turns through an
// equivalent one (350 -> 10 runs 350..370 and lands on 10).
class AngleChannel final : public TweenChannel {
public:
    AngleChannel(std::function<float()> getter, std::function<void(float)> setter, float value)
        : _get(std::move(getter)), _set(std::move(setter)), _value(value) {}

    void Capture(bool relative, RotateMode mode) override {
        _from = _get();
        if (relative) {
            _to = _end = _from + _value;
        } else {
            _end = _value;
            _to = mode == RotateMode::Shortest ? _from + Mathf::DeltaAngle(_from, _value) : _value;
        }
    }
    void Apply(float k) override { _set(Blend(_from, _to, k)); }
    void ApplyEnd() override { _set(_end); }

private:
    std::function<float()> _get;
    std::function<void(float)> _set;
    float _value;
    float _from = 0, _to = 0, _end = 0;
};

}  // namespace

// ---- Manager -----------------------------------------------------------------------------

struct TweenManager {
    std::vector<std::unique_ptr<Playable>> playables;  // creation order
    int hookId = -1;
    bool updating = false;

    static TweenManager& Get() {
        static TweenManager manager;
        return manager;
    }

    Tween& AddTween(Object* target, std::unique_ptr<TweenChannel> channel, float seconds) {
        Tweens::Install();
        auto* tween = new Tween(target, std::move(channel), seconds);
        playables.emplace_back(tween);
        return *tween;
    }
    Sequence& AddSequence(Object* target) {
        Tweens::Install();
        auto* sequence = new Sequence(target);
        playables.emplace_back(sequence);
        return *sequence;
    }

    static bool RunsAlone(const Playable& p) { return !p._done && !p._sequence; }

    void Advance(float gameSeconds, float realSeconds) {
        // Only the playables that existed when the phase began; later ones start next phase.
        const size_t count = playables.size();
        for (size_t i = 0; i < count; ++i) {
            Playable& p = *playables[i];
            if (!RunsAlone(p)) continue;
            if (p.LostTarget()) {
                p.Die();
                continue;
            }
            p._elapsedSeconds += p._update == UpdateMode::Unscaled ? realSeconds : gameSeconds;
            p.AdvanceTo(p._elapsedSeconds);
        }
    }

    void Sweep() {
        // A done tween still inside a live sequence is kept: the sequence points at it.
        std::erase_if(playables,
                      [](const std::unique_ptr<Playable>& p) { return p->_done && !p->_sequence; });
    }

    void Clear() {
        for (auto& p : playables) {
            if (!p->_done) p->Die();
        }
        // Inside the phase the sweep at its end frees them; the Refs already test false.
        if (!updating) playables.clear();
        if (hookId >= 0) Engine::RemoveHook(hookId);
        hookId = -1;
    }

    static bool BelongsTo(const Playable& p, const Object* target) {
        if (p._target.alive() && p._target.get() == target) return true;
        const auto* sequence = dynamic_cast<const Sequence*>(&p);
        if (!sequence) return false;
        return std::any_of(
            sequence->_steps.begin(), sequence->_steps.end(),
            [&](const Sequence::Step& s) { return s.tween && BelongsTo(*s.tween, target); });
    }
};

namespace Tweens {

template <TweenValue T>
Tween& To(Object* target, std::type_identity_t<std::function<T()>> getter,
          std::type_identity_t<std::function<void(T)>> setter, T end, float seconds) {
    auto channel = std::make_unique<ValueChannel<T>>(std::move(getter), std::move(setter), end);
    return TweenManager::Get().AddTween(target, std::move(channel), seconds);
}

template Tween& To<float>(Object*, std::function<float()>, std::function<void(float)>, float,
                          float);
template Tween& To<Vector2>(Object*, std::function<Vector2()>, std::function<void(Vector2)>,
                            Vector2, float);
template Tween& To<Vector3>(Object*, std::function<Vector3()>, std::function<void(Vector3)>,
                            Vector3, float);
template Tween& To<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color,
                          float);

Tween& Float(Object* target, std::function<float()> getter, std::function<void(float)> setter,
             float end, float seconds) {
    return To<float>(target, std::move(getter), std::move(setter), end, seconds);
}

Tween& Move(Transform& transform, Vector3 end, float seconds) {
    Transform* t = &transform;
    return To<Vector3>(
        t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, seconds);
}

Tween& LocalMove(Transform& transform, Vector3 end, float seconds) {
    Transform* t = &transform;
    return To<Vector3>(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
        seconds);
}

namespace {
// Tweens one axis of the local position, leaving the other two as they are at each step.
Tween& LocalMoveAxis(Transform& transform, float Vector3::*axis, float end, float seconds) {
    Transform* t = &transform;
    auto set = [t, axis](float v) {
        Vector3 p = t->localPosition();
        p.*axis = v;
        t->SetLocalPosition(p);
    };
    return To<float>(
        t, [t, axis] { return t->localPosition().*axis; }, set, end, seconds);
}
}  // namespace

Tween& LocalMoveX(Transform& transform, float x, float seconds) {
    return LocalMoveAxis(transform, &Vector3::x, x, seconds);
}

Tween& LocalMoveY(Transform& transform, float y, float seconds) {
    return LocalMoveAxis(transform, &Vector3::y, y, seconds);
}

Tween& Scale(Transform& transform, Vector3 end, float seconds) {
    Transform* t = &transform;
    return To<Vector3>(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, seconds);
}

Tween& Scale(Transform& transform, float uniform, float seconds) {
    return Scale(transform, Vector3{uniform, uniform, uniform}, seconds);
}

Tween& Rotate(Transform& transform, float degrees, float seconds) {
    Transform* t = &transform;
    auto set = [t](float z) {
        Vector3 e = t->localEulerAngles();
        e.z = z;
        t->SetLocalEulerAngles(e);
    };
    auto channel =
        std::make_unique<AngleChannel>([t] { return t->localEulerAngles().z; }, set, degrees);
    return TweenManager::Get().AddTween(t, std::move(channel), seconds);
}

::Sequence& Sequence(Object* target) {
    return TweenManager::Get().AddSequence(target);
}

Tween& DelayedCall(float seconds, std::function<void()> fn, bool unscaled, Object* owner) {
    Tween& call = TweenManager::Get().AddTween(owner, nullptr, seconds);
    call.SetEase(Ease::Linear).OnComplete(std::move(fn));
    if (unscaled) call.SetUpdate(UpdateMode::Unscaled);
    return call;
}

int KillAll(Object* target) {
    if (!target) return 0;
    auto& m = TweenManager::Get();
    int killed = 0;
    const size_t count = m.playables.size();
    for (size_t i = 0; i < count; ++i) {
        Playable& p = *m.playables[i];
        if (!TweenManager::RunsAlone(p) || !TweenManager::BelongsTo(p, target)) continue;
        p.Kill(false);
        ++killed;
    }
    return killed;
}

bool IsTweening(Object* target) {
    if (!target) return false;
    const auto& all = TweenManager::Get().playables;
    return std::any_of(all.begin(), all.end(), [&](const std::unique_ptr<Playable>& p) {
        return TweenManager::RunsAlone(*p) && TweenManager::BelongsTo(*p, target);
    });
}

size_t PlayingCount() {
    const auto& all = TweenManager::Get().playables;
    return static_cast<size_t>(std::count_if(
        all.begin(), all.end(),
        [](const std::unique_ptr<Playable>& p) { return TweenManager::RunsAlone(*p); }));
}

void Install() {
    // Every engine shutdown (end of a run, end of a test) drops the tweens of that run.
    static const int shutdownHook = Engine::AddHook(FramePhase::Shutdown, [] { Clear(); });
    (void)shutdownHook;
    auto& m = TweenManager::Get();
    if (m.hookId < 0) m.hookId = Engine::AddHook(FramePhase::Tweens, [] { Update(); });
}

void Update() {
    auto& m = TweenManager::Get();
    if (m.updating) return;  // a callback asked for a nested phase: the running one covers it
    m.updating = true;
    m.Advance(Time::deltaTime(), Time::unscaledDeltaTime());
    m.updating = false;
    m.Sweep();
}

void Clear() {
    TweenManager::Get().Clear();
}

}  // namespace Tweens
