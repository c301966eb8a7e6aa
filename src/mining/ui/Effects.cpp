// The mining game's effects: the layer and its four kinds of effect (see Effects.h).
#include "mining/ui/Effects.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "mining/container/GameSystem.h"
#include "mining/container/KovaniApp.h"
#include "platform/engine/Camera.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/PoolManager.h"

namespace KovaniWorld {

namespace {

// Shows short-lived feedback over the game: gains, coin changes, tile health bars and damage
// numbers. EffectLayer takes an object from the pool, parents it to itself, fills it with
// SetContent and starts it with Show; a coroutine then animates it and pushes it back, except for
// MoneyEffect, which destroys itself. SetContent has to precede Show for gains and bars, because
// their coroutines start from the colours and value it sets. The layer remembers which gains still
// rise and which bar belongs to which tile.
constexpr Color GOLD{1, 0.84f, 0, 1};
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1};
constexpr float BAR_RAISE = 30;     // pixels above the tile's centre
constexpr float NUMBER_RAISE = 50;  // pixels above the hit point

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// Gives an empty Ref when the child or the component is missing. The effects test their Refs
// before use, so a template without that part still plays the rest.
template <class T>
Ref<T> ChildComponent(const Component& owner, const char* name) {
    Transform* child = owner.transform().Find(name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

// Works from the remembered colour and replaces its alpha, so repeated calls over a fade do not
// build on each other.
void SetAlpha(const Ref<Image>& image, Color remembered, float alpha) {
    if (image) image->color = remembered.WithAlpha(alpha);
}
void SetAlpha(const Ref<Text>& text, Color remembered, float alpha) {
    if (text) text->color = remembered.WithAlpha(alpha);
}

/// The shared rise of EffectItem and MoneyEffect: up floatDistance while fading out.
Routine RiseAndFade(Ref<RectTransform> rect, Ref<Image> icon, Ref<Text> text, float floatDistance,
                    float duration) {
    // Position and colours are read once, when the coroutine starts, so the caller must have set
    // them by then.
    const Vector2 start = rect ? rect->anchoredPosition() : Vector2{};
    const Vector2 end = start + Vector2{0, floatDistance};
    const Color iconColor = icon ? icon->color : Color::white();
    const Color textColor = text ? text->color : Color::white();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::deltaTime();
        const float t = duration > 0 ? Clamp01(elapsed / duration) : 1;
        // With a distance of 100 and a duration of 2, half a second in gives t = 0.25: 25 up and
        // alpha 0.75. The clamp makes the last step land exactly on the end, fully transparent,
        // even after a long frame. The Refs are tested each time because the objects may go away
        // between frames.
        if (rect) rect->SetAnchoredPosition(start + (end - start) * t);
        SetAlpha(icon, iconColor, 1 - t);
        SetAlpha(text, textColor, 1 - t);
        co_await NextFrame();
    }
}

/// The bar's fill colour by share: green, yellow, red.
Color BarColor(float share) {
    const Color green = Color::Hex(0x3CC46A), yellow = Color::Hex(0xFFC233),
                red = Color::Hex(0xFF4D4D);
    // Two ramps that meet at yellow, so the colour does not jump at one half: 0.75 is midway
    // between yellow and green, 0.25 midway between red and yellow.
    return share > 0.5f ? Color::Lerp(yellow, green, (share - 0.5f) * 2)
                        : Color::Lerp(red, yellow, share * 2);
}

}  // namespace

// Without a main camera the world point is returned unchanged, so effects still run to their end
// and get cleaned up.
Vector3 WorldToScreen(Vector3 world) {
    const Camera* camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

// Zero counts as a gain: 0 gives "+ 0" in gold, while -5 gives "- 5" in grey.
AmountText AmountText::For(int32_t value) {
    if (value >= 0) return {"+ " + std::to_string(value), GOLD};
    // The magnitude of INT32_MIN does not fit an int32: widen first.
    return {"- " + std::to_string(-static_cast<int64_t>(value)), GREY};
}

constexpr size_t MAX_GAIN_ROWS = 4;
constexpr float GAIN_ROW_PIXELS = 52;

// ---- EffectItem ------------------------------------------------------------------------

void EffectItem::Awake() {
    _iconImg = GetComponentInChildren<Image>(true);
    _moneyText = GetComponentInChildren<Text>(true);
    _rect = dynamic_cast<RectTransform*>(&transform());
    // Remembered from the template, because each fade leaves the icon transparent and the object
    // is used again.
    if (_iconImg) _iconColor = _iconImg->color;
}

// Restores full colours as well as setting the new content; without that a pop-up from the pool
// would still be as transparent as its last fade left it.
void EffectItem::SetContent(std::shared_ptr<Sprite> icon, int32_t value) {
    if (_iconImg) {
        _iconImg->sprite = std::move(icon);
        _iconImg->color = _iconColor;
    }
    const AmountText amount = AmountText::For(value);
    if (_moneyText) {
        _moneyText->text = amount.text;
        _moneyText->color = amount.color;
    }
}

void EffectItem::Show() {
    // Set before the coroutine starts, so that the layer counts this pop-up when it places the
    // next one.
    _rising = true;
    StartCoroutine(Rise());
}

Routine EffectItem::Rise() {
    co_await RiseAndFade(_rect, _iconImg, _moneyText, floatDistance, duration);
    // Cleared before the object goes back, so that a pooled pop-up no longer takes up a row. After
    // Push it may be handed out again, so nothing here touches it later.
    _rising = false;
    PoolManager::Instance().Push(gameObject());
}

// ---- MoneyEffect -----------------------------------------------------------------------

void MoneyEffect::Awake() {
    _iconImg = GetComponentInChildren<Image>(true);
    _moneyText = GetComponentInChildren<Text>(true);
    _rect = dynamic_cast<RectTransform*>(&transform());
}

// Does not restore the coin's colour as EffectItem does, since a MoneyEffect plays once and is
// then destroyed.
void MoneyEffect::SetContent(int32_t value) {
    const AmountText amount = AmountText::For(value);
    if (_moneyText) {
        _moneyText->text = amount.text;
        _moneyText->color = amount.color;
    }
}

void MoneyEffect::Show() {
    // Rises from below the money block into it: the block sits at the top of the screen.
    if (_rect) _rect->SetAnchoredPosition({0, -floatDistance - 40});
    // Started after the move, because RiseAndFade takes the current position as its origin. Rising
    // by floatDistance from there ends at y = -40.
    StartCoroutine(Rise());
}

Routine MoneyEffect::Rise() {
    co_await RiseAndFade(_rect, _iconImg, _moneyText, floatDistance, duration);
    Destroy(gameObject());
}

// ---- BloodEffectItem -------------------------------------------------------------------

void BloodEffectItem::Awake() {
    _rect = dynamic_cast<RectTransform*>(&transform());
    _bloodBlockImg = GetComponent<Image>();
    _bloodImg = ChildComponent<Image>(*this, "BloodImg");
    if (_bloodBlockImg) _frameColor = _bloodBlockImg->color;
}

// Covers a bar destroyed in the middle of a fade, which would otherwise leave its entry in the
// layer. After Finish _layer is empty, so a bar destroyed while resting in the pool skips this.
void BloodEffectItem::OnDestroy() {
    if (EffectLayer* layer = _layer.get()) layer->ForgetBar(*this);
    _layer = nullptr;
    OnDestroyEvent.Invoke();
}

// Takes the remaining share from 0 to 1. It is also kept in _value, as Fade ends at once when it
// is exactly 0.
void BloodEffectItem::SetContent(float value) {
    _value = value;
    if (_bloodImg) {
        _bloodImg->fillAmount = value;
        _bloodImg->color = BarColor(value);
    }
}

void BloodEffectItem::Show(Vector3 worldPos, EffectLayer* layer) {
    _tile = worldPos;
    // A repeated hit calls this without a layer, and the one given at the first Show is kept.
    if (layer) _layer = layer;
    if (_bloodBlockImg) _bloodBlockImg->color = _frameColor;
    // A new hit restarts the fade. Were the old coroutine left running, it would push the bar into
    // the pool while the new one was still showing it.
    if (_running) StopCoroutine(_running);
    _running = StartCoroutine(Fade());
}

// The bar leaves the layer's map before it enters the pool. In the other order it could be handed
// to another tile while the old tile still pointed at it.
void BloodEffectItem::Finish() {
    _running = {};
    if (EffectLayer* layer = _layer.get()) layer->ForgetBar(*this);
    _layer = nullptr;
    PoolManager::Instance().Push(gameObject());
}

Routine BloodEffectItem::Fade() {
    if (_value == 0) {
        Finish();
        co_return;
    }
    float elapsed = 0;
    const Color fillColor = _bloodImg ? _bloodImg->color : Color::white();
    const Color frameColor = _frameColor;
    while (elapsed < duration) {
        // Worked out anew each frame, so the bar stays over its tile while the camera moves.
        const Vector3 s = WorldToScreen(_tile);
        // Screen points count from the corner, local positions from the middle of the screen. On a
        // 1920x1080 screen the point (1000, 600) becomes (40, 60), raised by 30 to (40, 90).
        transform().SetLocalPosition(
            {s.x - Screen::width() * 0.5f, s.y - Screen::height() * 0.5f + BAR_RAISE, s.z});
        elapsed += Time::deltaTime();
        const float alpha = 1 - (duration > 0 ? Clamp01(elapsed / duration) : 1);
        SetAlpha(_bloodImg, fillColor, alpha);
        SetAlpha(_bloodBlockImg, frameColor, alpha);
        co_await NextFrame();
    }
    Finish();
}

// ---- DamageEffectItem ------------------------------------------------------------------

void DamageEffectItem::Awake() {
    _rect = dynamic_cast<RectTransform*>(&transform());
    _damageText = ChildComponent<Text>(*this, "DamageText");
    _outline = ChildComponent<Outline>(*this, "DamageText");
    if (_damageText) _textColor = _damageText->color;
    if (_outline) _outlineColor = _outline->effectColor;
}

void DamageEffectItem::SetContent(float value) {
    if (_damageText) _damageText->text = FormatFloat(value);
}

void DamageEffectItem::Show(Vector3 worldPos) {
    StartCoroutine(Play(worldPos));
}

Routine DamageEffectItem::Play(Vector3 worldPos) {
    // Starts from the colours remembered in Awake, because a number back from the pool still has
    // the faded ones.
    const Color textColor = _textColor;
    const Color outlineColor = _outlineColor;
    if (_outline) _outline->effectColor = outlineColor;
    const Vector3 end = worldPos + Vector3{0, 1, 0};
    const Vector3 raise{0, NUMBER_RAISE, 0};
    float timer = 0;
    do {  // the number stands still at least one frame
        timer += Time::deltaTime();
        transform().SetPosition(WorldToScreen(worldPos) + raise);
        if (_damageText) _damageText->color = textColor;
        co_await NextFrame();
    } while (timer < STAY_SECONDS);
    timer = 0;
    while (timer < FLOAT_SECONDS) {
        timer += Time::deltaTime();
        const float t = timer / FLOAT_SECONDS;
        // The number climbs one world unit, and the clamp keeps the last frame from passing the
        // end. Only the world part scales with the camera's view; the raise stays a fixed count of
        // pixels.
        const Vector3 p = worldPos + (end - worldPos) * Clamp01(t);
        transform().SetPosition(WorldToScreen(p) + raise);
        SetAlpha(_damageText, textColor, 1 - t);
        if (_outline)
            _outline->effectColor = outlineColor.WithAlpha(outlineColor.a * (1 - Clamp01(t)));
        co_await NextFrame();
    }
    PoolManager::Instance().Push(gameObject());
}

// ---- EffectLayer -----------------------------------------------------------------------

size_t EffectLayer::ExactHash::operator()(const Vector3& v) const {
    // Bit patterns, so that equal floats (the only ones that match) hash alike; -0 is folded.
    auto bits = [](float f) {
        if (f == 0) f = 0;
        uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return static_cast<size_t>(u);
    };
    // A separate multiplier for each axis keeps swapped coordinates such as (1, 2, 0) and (2, 1,
    // 0) from hashing alike by design.
    return bits(v.x) * 73856093u ^ bits(v.y) * 19349663u ^ bits(v.z) * 83492791u;
}

// Announces itself to GameSystem, through which other code reaches the layer. The templates are
// looked up once here; one that is not found stays null, and the matching Show call then does
// nothing.
void EffectLayer::Awake() {
    _gameSystem = KovaniApp::Interface().GetSystem<GameSystem>();
    if (_gameSystem) _gameSystem->EffectLayer = this;
    _canvas = GetComponent<Canvas>();
    _effectItem = Templates::Find(ITEM_EFFECT_PATH);
    _bloodEffectItem = Templates::Find(BLOOD_EFFECT_PATH);
    _damageEffectItem = Templates::Find(DAMAGE_EFFECT_PATH);
}

void EffectLayer::OnDestroy() {
    // Asked afresh: the container may have been thrown away before the scene (tests).
    if (!KovaniApp::Exists()) return;
    auto* system = KovaniApp::Interface().GetSystem<GameSystem>();
    // Clears the reference only if it still points at this layer, so a newer layer that has
    // already registered is left in place. The cast is needed to compare through the interface.
    if (system && system->EffectLayer.get() == static_cast<IEffectLayer*>(this))
        system->EffectLayer.reset();
}

Vector3 EffectLayer::Centred(Vector2 screenPos) {
    return {screenPos.x - Screen::width() * 0.5f, screenPos.y - Screen::height() * 0.5f, 0};
}

// An object that is already a child is moved to the end, so that it is drawn over older effects.
// Any other is attached without keeping its world placement, which would carry over an unwanted
// offset or scale.
GameObject& EffectLayer::TakeEffect(const Template& tpl) {
    GameObject& object = PoolManager::Instance().Get(tpl);
    if (object.transform().parent() == &transform())
        object.transform().SetAsLastSibling();
    else
        object.transform().SetParent(&transform(), /*keepWorldPlacement=*/false);
    return object;
}

void EffectLayer::ShowEffectWithScreenPos(Vector2 screenPos, std::shared_ptr<Sprite> icon,
                                          int32_t value) {
    if (!_effectItem) return;
    // Before taking one from the pool: a pop-up that came back must not count as rising.
    std::erase_if(_gains, [](const Ref<EffectItem>& gain) { return !gain || !gain->rising(); });
    GameObject& object = TakeEffect(*_effectItem);
    // Each pop-up still rising pushes the new one a row higher, up to a few rows.
    const float row = static_cast<float>(std::min<size_t>(_gains.size(), MAX_GAIN_ROWS));
    // With two pop-ups still rising the new one starts 2 * 52 = 104 higher. From four on the
    // offset stays at 208, so further ones share that row.
    object.transform().SetLocalPosition(Centred(screenPos) + Vector3{0, row * GAIN_ROW_PIXELS, 0});
    if (auto* item = object.GetComponent<EffectItem>()) {
        _gains.emplace_back(item);
        item->SetContent(std::move(icon), value);
        item->Show();
    }
}

void EffectLayer::ShowBloodEffectWithWorldPos(Vector3 worldPos, float value) {
    // One bar per tile: another hit on the same position updates the bar and restarts its fade.
    // The position must match exactly, so callers have to pass the same point for a tile each
    // time.
    auto it = _bloodDict.find(worldPos);
    if (it != _bloodDict.end() && it->second) {
        it->second->SetContent(value);
        it->second->Show(worldPos);
        return;
    }
    // A bar for a share of 0 would go away in the frame it was made, before it is ever drawn:
    // a destroyed tile without a bar (one strong hit) needs none made.
    if (value <= 0 || !_bloodEffectItem) return;
    GameObject& object = TakeEffect(*_bloodEffectItem);
    auto* bar = object.GetComponent<BloodEffectItem>();
    if (!bar) return;
    // Entered before Show, so that a bar whose fade ends at once finds its own entry to remove.
    _bloodDict[worldPos] = bar;
    bar->SetContent(value);
    bar->Show(worldPos, this);
}

void EffectLayer::ForgetBar(BloodEffectItem& bar) {
    auto it = _bloodDict.find(bar.tile());
    // Only the bar's own entry (the tile may have another bar by now); told apart by life
    // token, which still works while the bar is being destroyed.
    if (it != _bloodDict.end() && it->second == Ref<BloodEffectItem>(bar)) _bloodDict.erase(it);
}

void EffectLayer::ShowDamageEffectWithWorldPos(Vector3 worldPos, float value) {
    if (!_damageEffectItem) return;
    GameObject& object = TakeEffect(*_damageEffectItem);
    if (auto* number = object.GetComponent<DamageEffectItem>()) {
        number->SetContent(value);
        number->Show(worldPos);
    }
}

// Null both for a tile without an entry and for an entry whose bar has since been destroyed.
BloodEffectItem* EffectLayer::BloodBarAt(Vector3 worldPos) const {
    auto it = _bloodDict.find(worldPos);
    return it == _bloodDict.end() ? nullptr : it->second.get();
}

}  // namespace KovaniWorld
