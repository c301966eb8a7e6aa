// SealedHint: tells a player walled in by regrown tiles, once, that 回城 brings them up.
//
// Dug tiles grow back once the player has moved away, so a player can end up in a pocket
// of one cell with solid tiles on all four sides and no idea how to get out. While the
// cell around the player's middle has tiles left, right, above and below for
// SEALED_SECONDS in a row, the hint text shows for SHOW_SECONDS; it shows once per visit
// to the mine. Digging out on one's own before then shows nothing.
//
// Depends on: engine (Component, Transform, Time), physics Tilemap, ui Text.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Tilemap;

namespace KovaniWorld {

class SealedHint final : public Component {
public:
    static constexpr float SEALED_SECONDS = 1.5f;
    static constexpr float SHOW_SECONDS = 5.0f;
    static constexpr const char* HINT = "被困住了？点「回城」回到地面";

    Ref<Tilemap> mine;      // the breakable tiles
    Ref<Transform> player;  // feet at its position
    Ref<GameObject> hint;   // shown while the hint is up

    /// Whether tiles close the cell around the player's middle on all four sides.
    bool IsSealed() const;
    bool hintShown() const { return _shown; }

protected:
    void Update() override;

private:
    float _sealedFor = 0;    // seconds
    float _showingFor = -1;  // seconds; below 0: not showing
    bool _shown = false;
};

}  // namespace KovaniWorld
