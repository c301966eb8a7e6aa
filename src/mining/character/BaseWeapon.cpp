// BaseWeapon: pointing, the attack gap and the swing (see BaseWeapon.h).
#include "mining/character/BaseWeapon.h"

#include <cmath>
#include <numbers>

#include "mining/container/AttackMineMapCommand.h"
#include "mining/container/GameInputSystem.h"
#include "mining/container/KovaniApp.h"
#include "mining/model/WeaponModel.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace KovaniWorld {

namespace {
// Points a weapon along the attack stick, limits how often it strikes and plays its swing. Awake
// fetches the model before InitWeaponInfo, because InitFromTable reads from it. Attack sends the
// damage command as the swing starts, without waiting for it to end. While _isPlayingAnim is set,
// pointing stops, so the stick's absolute angle cannot disturb the swing's relative turns.
constexpr float STICK_AT_REST = 1e-10f;  // squared length
float Degrees(Vector2 dir) {
    // Ranges from -180 to 180, with 0 pointing right: {0, 1} gives 90.
    return std::atan2(dir.y, dir.x) * 180.0f / std::numbers::pi_v<float>;
}
}  // namespace

void BaseWeapon::Awake() {
    KovaniApp& app = KovaniApp::Interface();
    _inputSystem = app.GetSystem<GameInputSystem>();
    _weaponModel = app.GetModel<WeaponModel>();
    InitWeaponInfo();
}

void BaseWeapon::InitFromTable(const char* weaponId) {
    const WeaponInfo* row = _weaponModel ? _weaponModel->GetWeaponInfoFromUuid(weaponId) : nullptr;
    // An unknown id, or no model, leaves _info as it was.
    if (row) _info = *row;
}

void BaseWeapon::Attack(Vector2 dir) {
    const float now = Time::time();
    // With a gap of 0.5, an attack at 10.0 blocks one at 10.4 and allows one at 10.6.
    if (_info.AttackGap > now - _lastAttackTime) return;
    _lastAttackTime = now;
    PlayAttackAnim(dir);
    KovaniApp::Interface().SendCommand(AttackMineMapCommand(
        transform().position(), dir, _info.AttackDistance, _info.AttackDamage));
}

void BaseWeapon::UpdateWeaponPoint() {
    if (_isPlayingAnim || !_inputSystem) return;
    const Vector2 dir = _inputSystem->AttackDir;
    if (dir.sqrMagnitude() < STICK_AT_REST) return;
    Vector3 euler = transform().localEulerAngles();
    euler.z = Degrees(dir);
    transform().SetLocalEulerAngles(euler);
}

void BaseWeapon::PlayAttackAnim(Vector2 dir) {
    if (dir.sqrMagnitude() < STICK_AT_REST) return;
    // Has to come before the flag is set, since UpdateWeaponPoint returns early during a swing.
    UpdateWeaponPoint();  // swing from where the stick points this frame
    _isPlayingAnim = true;
    Transform& t = transform();
    Tweens::KillAll(&t);
    const float g = _info.AttackGap;
    auto turn = [&t](float degrees, float seconds) -> Tween& {
        return Tweens::Rotate(t, degrees, seconds)
            .SetRelative(true)
            .SetRotateMode(RotateMode::Full);
    };
    Ref<BaseWeapon> self(this);
    // The turns add up to zero, so the weapon ends at its starting angle. They take 0.2 of the gap
    // in total, 0.1 s for a gap of 0.5, so a swing is normally over before the next attack is
    // allowed.
    Tweens::Sequence(&t)
        .Append(turn(80, 0.06f * g))
        .Append(turn(-160, 0.08f * g))
        .Append(turn(80, 0.06f * g))
        .OnComplete([self] {
            if (self) self->_isPlayingAnim = false;
        });
}

}  // namespace KovaniWorld
