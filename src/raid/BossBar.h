// BossBar: the boss's name and health across the top of the screen while the player is
// within its detect circle, so the fight with it reads at a glance.
//
// It lives on the HUD and watches the placed map's boss (none on maps without one): `bar`
// is shown while the boss lives and the player stands within its detectRadius, its slider
// shows the share of hit points left and `nameText` "首领 " and the boss's name.
//
// Depends on: MapManager, Map, Enemy, PlayerController, ui Slider and Text.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class Slider;
class Text;

namespace Brindor {

class Enemy;

class BossBar : public Component {
public:
    Ref<GameObject> bar;
    Ref<Slider> slider;
    Ref<Text> nameText;

    /// The boss the bar shows now, or null while it is hidden.
    Enemy* shown() const { return _shown.get(); }

protected:
    void LateUpdate() override;

private:
    Ref<Enemy> _shown;
    std::string _name;  // the name the text was written for
};

}  // namespace Brindor
