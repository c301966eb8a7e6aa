// The commands that show floating feedback through the effects layer.
//
// They reach the layer through GameSystem.EffectLayer and show nothing while it is empty.
//
// Depends on: Architecture (ArchCommand), GameSystem, IEffectLayer, PropModel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/arch/Architecture.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace KovaniWorld {

/// A rising icon with an amount at a screen position (pixels).
class ShowEffectCommand final : public ArchCommand {
public:
    ShowEffectCommand(Vector2 screenPos, std::shared_ptr<Sprite> icon, int32_t value)
        : _screenPos(screenPos), _icon(std::move(icon)), _value(value) {}

protected:
    void OnExecute() override;

private:
    Vector2 _screenPos;
    std::shared_ptr<Sprite> _icon;
    int32_t _value;
};

/// The same with a prop's icon; a prop the table does not know shows nothing.
class ShowPropEffectCommand final : public ArchCommand {
public:
    ShowPropEffectCommand(Vector2 screenPos, std::string propUuid, int32_t value)
        : _screenPos(screenPos), _propUuid(std::move(propUuid)), _value(value) {}

protected:
    void OnExecute() override;

private:
    Vector2 _screenPos;
    std::string _propUuid;
    int32_t _value;
};

/// A health bar over a tile at a world position; value is the share of health left, 0..1.
class ShowBloodEffectCommand final : public ArchCommand {
public:
    ShowBloodEffectCommand(Vector2 worldPos, float value) : _worldPos(worldPos), _value(value) {}

protected:
    void OnExecute() override;

private:
    Vector2 _worldPos;
    float _value;
};

/// A floating damage number at a world position; value is the damage dealt.
class ShowDamageEffectCommand final : public ArchCommand {
public:
    ShowDamageEffectCommand(Vector2 worldPos, float value) : _worldPos(worldPos), _value(value) {}

protected:
    void OnExecute() override;

private:
    Vector2 _worldPos;
    float _value;
};

}  // namespace KovaniWorld
