// The mining game's floating feedback: EffectLayer and the effects it makes — EffectItem (a
// rising icon with an amount), BloodEffectItem (a tile's health bar), DamageEffectItem (a
// floating damage number) — and MoneyEffect, which rises from the money block.
//
// The layer sits on a screen-space overlay canvas at scale 1, so canvas units are pixels and
// an element's world position is its screen position. The layer's effects come from the
// shell's pool (one copy of a template per effect on screen at once, made on first need) and
// go back to it when their routine ends: a strong attack shows a dozen of them, and making
// and destroying each one cost more than the attack itself. Each effect is animated frame by
// frame (game time) by a routine of its own, starts from the colours of its template every
// time it is shown, and is the newest child of the layer, so it draws over older ones.
// Health bars are kept per tile world position (exact equality), so further hits on a tile
// refill its bar and restart its fade; a bar that ends (after 1 s, or at once for a share of
// 0) or is destroyed leaves the table before anything else can take it from the pool.
//
// Gain pop-ups that are still rising when another comes stack upwards, one row each, instead
// of piling on the same spot. The money block's rise starts below the block and ends under
// it, so it never leaves the screen.
//
// Amount texts: "+ 5" in gold for amounts >= 0, "- 5" in grey below 0. Damage numbers use the
// general number form (3 gives "3", 2.5 gives "2.5").
//
// Depends on: container (KovaniApp, GameSystem, IEffectLayer), ui (Image, Text, Outline,
// RectTransform, Canvas), engine Camera, templates and routines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mining/container/IEffectLayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Event.h"

class Canvas;
class Image;
class Outline;
class RectTransform;
class Text;
struct Template;

namespace KovaniWorld {

class GameSystem;

/// The text and colour of a rising amount ("+ 5" gold, "- 5" grey).
struct AmountText {
    std::string text;
    Color color;
    static AmountText For(int32_t value);
};

/// A rising, fading icon with an amount; shown by the layer for prop gains.
class EffectItem final : public Component {
public:
    float floatDistance = 100;  // pixels
    float duration = 0.5f;      // seconds

    void SetContent(std::shared_ptr<Sprite> icon, int32_t value);
    /// Starts rising from where the item is; back to the pool at the end.
    void Show();
    /// Shown and not yet back in the pool.
    bool rising() const { return _rising; }

protected:
    void Awake() override;
    void OnDisable() override { _rising = false; }

private:
    Routine Rise();
    Ref<Image> _iconImg;
    Ref<Text> _moneyText;
    Ref<RectTransform> _rect;
    Color _iconColor = Color::white();  // the template's, before any fade
    bool _rising = false;
};

/// The money block's rising "+ amount"; starts at the block's centre.
class MoneyEffect final : public Component {
public:
    float floatDistance = 100;  // pixels
    float duration = 1.0f;      // seconds

    void SetContent(int32_t value);
    /// Puts the effect at anchored (0, 0) and starts rising.
    void Show();

protected:
    void Awake() override;

private:
    Routine Rise();
    Ref<Image> _iconImg;
    Ref<Text> _moneyText;
    Ref<RectTransform> _rect;
};

class EffectLayer;

/// A tile's health bar: follows the tile on screen 30 pixels above it and fades over 1 s.
class BloodEffectItem final : public Component {
public:
    float duration = 1.0f;  // seconds
    /// Raised when the bar is destroyed.
    Event<> OnDestroyEvent;

    /// The share of health left, 0..1 (the fill of the bar).
    void SetContent(float value);
    /// Restarts the bar's fade at full alpha over the tile at worldPos; when the fade ends
    /// (at once for a share of 0) the bar leaves `layer`'s table and goes back to the pool.
    void Show(Vector3 worldPos, EffectLayer* layer = nullptr);
    float value() const { return _value; }
    /// The tile the bar is over.
    Vector3 tile() const { return _tile; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Fade();
    /// Leaves the layer's table (once) and goes back to the pool.
    void Finish();
    Ref<RectTransform> _rect;
    Ref<Image> _bloodBlockImg;
    Ref<Image> _bloodImg;
    Color _frameColor = Color::white();  // the template's, before any fade
    float _value = 1;
    Vector3 _tile{};
    Ref<EffectLayer> _layer;
    Coroutine _running;
};

/// A damage number: stands 50 pixels above the hit for 0.75 s, then rises one world unit
/// while fading in another 0.75 s.
class DamageEffectItem final : public Component {
public:
    static constexpr float STAY_SECONDS = 0.75f;
    static constexpr float FLOAT_SECONDS = 0.75f;

    void SetContent(float value);
    /// Starts the number's effect over worldPos; back to the pool at the end.
    void Show(Vector3 worldPos);

protected:
    void Awake() override;

private:
    Routine Play(Vector3 worldPos);
    Ref<RectTransform> _rect;
    Ref<Text> _damageText;
    Ref<Outline> _outline;
    Color _textColor = Color::white(), _outlineColor = Color::black();  // the template's
};

/// The layer every effect of the mining scene is shown on.
class EffectLayer final : public Component, public IEffectLayer {
public:
    static constexpr const char* ITEM_EFFECT_PATH = "KovaniWorld/UI/EffectItem";
    static constexpr const char* BLOOD_EFFECT_PATH = "KovaniWorld/UI/BloodEffectItem";
    static constexpr const char* DAMAGE_EFFECT_PATH = "KovaniWorld/UI/DamageEffectItem";

    void ShowEffectWithScreenPos(Vector2 screenPos, std::shared_ptr<Sprite> icon,
                                 int32_t value) override;
    void ShowBloodEffectWithWorldPos(Vector3 worldPos, float value) override;
    void ShowDamageEffectWithWorldPos(Vector3 worldPos, float value) override;

    /// Health bars shown now (tests, diagnostics).
    size_t bloodBarCount() const { return _bloodDict.size(); }
    /// The bar of a tile position, or null.
    BloodEffectItem* BloodBarAt(Vector3 worldPos) const;
    /// Takes `bar` out of the table (a bar that ended or is going away).
    void ForgetBar(BloodEffectItem& bar);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct ExactHash {
        size_t operator()(const Vector3& v) const;
    };
    /// Screen pixels to the layer's local position (around its centre).
    static Vector3 Centred(Vector2 screenPos);
    /// An effect from the pool, shown on this layer over every other effect.
    GameObject& TakeEffect(const Template& tpl);

    Ref<Canvas> _canvas;
    std::shared_ptr<Template> _effectItem, _bloodEffectItem, _damageEffectItem;
    GameSystem* _gameSystem = nullptr;
    std::unordered_map<Vector3, Ref<BloodEffectItem>, ExactHash> _bloodDict;
    std::vector<Ref<EffectItem>> _gains;  // the gain pop-ups still rising, oldest first
};

/// Screen point (pixels) of a world point through the main camera (the point itself without one).
Vector3 WorldToScreen(Vector3 world);

}  // namespace KovaniWorld
