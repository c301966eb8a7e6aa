// MapOverview: the marks on the whole-map overview — every exit ("出口"), every loot box not
// yet emptied, the boss while it lives ("首领") and the player ("我") — so the overview answers
// "where do I go" at a glance.
//
// It lives on the HUD and watches the camera: while the overview shows, `panel` (a full-screen
// layer that takes no touches) is on and one mark stands at the screen point of each thing;
// otherwise the panel is off. Marks are made once and reused.
//
// Depends on: CameraManager, MapManager, Map, LootBox, Enemy, ExitPassage, PlayerController,
// ui Image and Text.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Image;
class Text;

namespace Brindor {

class MapOverview : public Component {
public:
    enum class Mark { Exit, Box, Boss, Player };

    Ref<GameObject> panel;

    /// Marks of that kind standing on the overview now.
    int Shown(Mark kind) const;

protected:
    void LateUpdate() override;

private:
    struct Placed {
        Ref<GameObject> object;
        Ref<Image> image;
        Ref<Text> label;
        Mark kind = Mark::Player;
        bool labelled = false;
    };
    void Put(Mark kind, Vector3 world, size_t& used);
    Placed& MarkAt(size_t index);

    std::vector<Placed> _marks;
    size_t _used = 0;
};

}  // namespace Brindor
