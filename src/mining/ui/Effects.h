// The mining game's floating feedback: EffectLayer and the effects it makes — EffectItem (a
// rising icon with an amount), BloodEffectItem (a tile's health bar), DamageEffectItem (a
// floating damage number) — and MoneyEffect, which rises from the money block.
//
// The layer sits on a screen-space overlay canvas at scale 1, so canvas units are pixels and
// an element's world position is its screen position. Every effect is made from a template,
// animated frame by frame (game time) by a routine of its own and destroyed when it ends.
// Health bars are kept per tile world position (exact equality), so further hits on a tile
// refill its bar and restart its fade; a bar destroyed (after 1 s, or at once for a share of
// 0) leaves the table through its OnDestroyEvent.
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

/// A rising, fading icon with an amount; made by the layer for prop gains.
class EffectItem final : public Component {
public:
    float floatDistance = 100;  // pixels
    float duration = 0.5f;      // seconds

    void SetContent(std::shared_ptr<Sprite> icon, int32_t value);
    /// Starts rising from where the item is.
    void Show();

protected:
    void Awake() override;

private:
    Routine Rise();
    Ref<Image> _iconImg;
    Ref<Text> _moneyText;
    Ref<RectTransform> _rect;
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

/// A tile's health bar: follows the tile on screen 30 pixels above it and fades over 1 s.
class BloodEffectItem final : public Component {
public:
    float duration = 1.0f;  // seconds
    /// Raised when the bar is destroyed.
    Event<> OnDestroyEvent;

    /// The share of health left, 0..1 (the fill of the bar).
    void SetContent(float value);
    /// Restarts the bar's fade at full alpha over the tile at worldPos.
    void Show(Vector3 worldPos);
    float value() const { return _value; }

protected:
    void Awake() override;
    void OnDestroy() override { OnDestroyEvent.Invoke(); }

private:
    Routine Fade(Vector3 worldPos);
    Ref<RectTransform> _rect;
    Ref<Image> _bloodBlockImg;
    Ref<Image> _bloodImg;
    float _value = 1;
    Coroutine _running;
};

/// A damage number: stands 50 pixels above the hit for 0.75 s, then rises one world unit
/// while fading in another 0.75 s.
class DamageEffectItem final : public Component {
public:
    static constexpr float STAY_SECONDS = 0.75f;
    static constexpr float FLOAT_SECONDS = 0.75f;

    void SetContent(float value);
    /// Starts the number's effect over worldPos.
    void Show(Vector3 worldPos);

protected:
    void Awake() override;

private:
    Routine Play(Vector3 worldPos);
    Ref<RectTransform> _rect;
    Ref<Text> _damageText;
    Ref<Outline> _outline;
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

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct ExactHash {
        size_t operator()(const Vector3& v) const;
    };
    /// Screen pixels to the layer's local position (around its centre).
    static Vector3 Centred(Vector2 screenPos);

    Ref<Canvas> _canvas;
    std::shared_ptr<Template> _effectItem, _bloodEffectItem, _damageEffectItem;
    GameSystem* _gameSystem = nullptr;
    std::unordered_map<Vector3, Ref<BloodEffectItem>, ExactHash> _bloodDict;
    std::vector<Ref<EffectItem>> _gains;  // the gain pop-ups still rising, oldest first
};

/// Screen point (pixels) of a world point through the main camera (the point itself without one).
Vector3 WorldToScreen(Vector3 world);

}  // namespace KovaniWorld
