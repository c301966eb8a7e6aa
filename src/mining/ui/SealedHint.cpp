// SealedHint: watching for a walled-in player (see SealedHint.h).
#include "mining/ui/SealedHint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Tilemap.h"

namespace KovaniWorld {
namespace {
// Steps through three stages in Update: waiting adds up sealed time, showing times the hint, and
// afterwards nothing more happens. A frame handles one stage, and Update asks IsSealed only while
// waiting.
constexpr float MIDDLE_ABOVE_FEET = 0.45f;  // world units: half the digger's height
}  // namespace

bool SealedHint::IsSealed() const {
    if (!mine || !player) return false;
    const Vector3 feet = player->position();
    // Sampling at the feet could pick the floor's cell when they rest on its edge.
    const Vector3Int cell = mine->WorldToCell({feet.x, feet.y + MIDDLE_ABOVE_FEET, 0});
    for (const Vector3Int side :
         {Vector3Int{-1, 0, 0}, Vector3Int{1, 0, 0}, Vector3Int{0, 1, 0}, Vector3Int{0, -1, 0}}) {
        if (!mine->HasTile({cell.x + side.x, cell.y + side.y, 0})) return false;
    }
    return true;
}

void SealedHint::Update() {
    const float dt = Time::deltaTime();
    if (_showingFor >= 0) {
        _showingFor += dt;
        if (_showingFor >= SHOW_SECONDS) {
            _showingFor = -1;
            if (hint) hint->SetActive(false);
        }
        return;
    }
    if (_shown) return;
    // One open frame restarts the sum: two sealed runs of 1.0 s with a gap between them show
    // nothing.
    _sealedFor = IsSealed() ? _sealedFor + dt : 0;
    if (_sealedFor < SEALED_SECONDS) return;
    _shown = true;
    _showingFor = 0;
    if (hint) hint->SetActive(true);
}

}  // namespace KovaniWorld
