// PlayerController: movement, jumps, the pickaxe in hand and the digger's animation.
#include "mining/character/PlayerController.h"

#include <cmath>
#include <vector>

#include "mining/character/BaseWeapon.h"
#include "mining/character/GroundChecker.h"
#include "mining/container/GameInputSystem.h"
#include "mining/container/GameSystem.h"
#include "mining/container/KovaniApp.h"
#include "mining/container/KovaniEvents.h"
#include "mining/model/PlayerModel.h"
#include "mining/model/WeaponModel.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace KovaniWorld {

namespace {
// Turns the input system's stick state into movement and swings, and shows the resulting velocity
// on the sprite and animator. Awake looks up the systems, models and children, then Start
// subscribes to ground contacts and weapon changes and places the first pickaxe. From then on
// FixedUpdate decides whether ground reports may give jumps back, while Update moves and animates.
// Each weapon event rebuilds the pickaxe under the hand from the model's current row.
constexpr float RUNNING = 0.1f;  // world units per second of horizontal speed
}

void PlayerController::Awake() {
    BaseCharacter::Awake();
    KovaniApp& app = KovaniApp::Interface();
    _inputSystem = app.GetSystem<GameInputSystem>();
    _gameSystem = app.GetSystem<GameSystem>();
    _playerModel = app.GetModel<PlayerModel>();
    _weaponModel = app.GetModel<WeaponModel>();
    if (_gameSystem) _gameSystem->PlayerController = this;
    if (Transform* checker = transform().Find("GroundChecker"))
        _groundChecker = checker->gameObject().GetComponent<GroundChecker>();
    _hand = transform().Find("Hand");
    if (Transform* body = transform().Find("Body")) {
        _animator = body->gameObject().GetComponent<Animator>();
        _bodyRenderer = body->gameObject().GetComponent<SpriteRenderer>();
    }
}

void PlayerController::Start() {
    if (GroundChecker* checker = _groundChecker.get()) {
        checker->onTriggerGround.AddListener(*this, [this] {
            if (!_skipGroundReports) _jumpCount = 0;
        });
    }
    KovaniApp::Interface()
        .RegisterEvent<PlayerWeaponChangedEvent>(
            [this](const PlayerWeaponChangedEvent&) { SetWeapon(); })
        .UnregisterWhenDestroyed(*this);
    // The event reports later changes only, so the pickaxe already current is placed here.
    SetWeapon();
}

void PlayerController::FixedUpdate() {
    // The flag passes through two stages: a jump sets _jumpedSinceLastStep, the next step turns it
    // into a skip, and the step after that clears the skip unless another jump came. Copying must
    // precede clearing, or the skip would never be set.
    _skipGroundReports = _jumpedSinceLastStep;
    _jumpedSinceLastStep = false;
}

void PlayerController::Update() {
    if (_inputSystem) MoveX(_inputSystem->Movement.x);
    Animate();
}

void PlayerController::OnDestroy() {
    // Asked afresh: the container may have been thrown away before the scene (tests).
    if (!KovaniApp::Exists()) return;
    auto* system = KovaniApp::Interface().GetSystem<GameSystem>();
    // The handle is cleared only while it still points here, so a character that registered later
    // keeps its place.
    if (system && system->PlayerController.get() == static_cast<IPlayerCharacter*>(this))
        system->PlayerController.reset();
}

void PlayerController::Jump() {
    Rigidbody2D* rb = _rb.get();
    // Counts 0 and 1 pass and 2 is refused. Falling off a ledge leaves the count as it was, so
    // both jumps remain in the air.
    if (!rb || _jumpCount > MAX_JUMP_COUNT) return;
    // The vertical speed is replaced, not added to: a second jump while falling at -3 still starts
    // at the full jump force.
    rb->SetVelocity({rb->velocity().x, _jumpForce});
    ++_jumpCount;
    _jumpedSinceLastStep = true;
}

void PlayerController::Attack() {
    // A hand left empty earlier is tried again at each attack.
    if (!_weapon) SetWeapon();
    if (BaseWeapon* weapon = _weapon.get())
        weapon->Attack(_inputSystem ? _inputSystem->AttackDir : Vector2{});
}

void PlayerController::SetWeapon() {
    Transform* hand = _hand.get();
    if (!hand) return;
    // The children are gathered first, so the walk by index does not depend on when Destroy takes
    // them out.
    std::vector<GameObject*> old;
    for (int i = 0; i < hand->childCount(); ++i)
        old.push_back(&hand->GetChild(i).gameObject());
    for (GameObject* object : old) {
        object->SetActive(false);  // gone from view and from the frame at once
        Destroy(object);
    }
    // Cleared before the early returns below, so a failed lookup leaves no weapon rather than the
    // old one.
    _weapon.reset();
    const WeaponInfo* row = _weaponModel && _playerModel
                                ? _weaponModel->GetWeaponInfoFromUuid(_playerModel->CurrentWeapon())
                                : nullptr;
    if (!row) return;
    std::shared_ptr<Template> look = PickaxeTemplate(*row);
    if (!look) return;
    GameObject* pickaxe = &Instantiate(*look, hand);
    _weapon = pickaxe->GetComponent<BaseWeapon>();
    if (!_weapon)
        Log::Warning("[PlayerController]: " + row->WeaponName + " has no pickaxe on its root");
}

std::shared_ptr<Template> PlayerController::PickaxeTemplate(const WeaponInfo& row) {
    if (auto look = Templates::Find(WEAPON_TEMPLATE_PATH + row.WeaponName)) return look;
    // A table row without its pickaxe (a renamed or new row) digs with the first pickaxe
    // rather than with bare hands; said once per pickaxe, not at every change of hands.
    const std::vector<WeaponInfo>& rows = _weaponModel->WeaponInfos();
    std::shared_ptr<Template> first =
        rows.empty() ? nullptr : Templates::Find(WEAPON_TEMPLATE_PATH + rows.front().WeaponName);
    // The insert succeeds only the first time an id is seen, which limits the warning to one per
    // id.
    if (_missingTemplates.insert(row.UUID).second) {
        Log::Warning("[PlayerController]: no pickaxe template " +
                     std::string(WEAPON_TEMPLATE_PATH) + row.WeaponName + " for " + row.UUID +
                     (first ? "; the first pickaxe is held instead" : "; none is held"));
    }
    return first;
}

void PlayerController::Animate() {
    const Rigidbody2D* rb = _rb.get();
    if (!rb) return;
    const Vector2 v = rb->velocity();
    // Below the threshold the last facing stays: -2 turns the sprite left, while -0.05 leaves it
    // as it was.
    if (SpriteRenderer* body = _bodyRenderer.get(); body && std::fabs(v.x) > RUNNING)
        body->flipX = v.x < 0;
    Animator* animator = _animator.get();
    if (!animator) return;
    // Without a ground checker the digger counts as grounded.
    const bool grounded = !_groundChecker || _groundChecker->IsGrounded();
    animator->SetBool("Grounded", grounded);
    animator->SetBool("Running", std::fabs(v.x) > RUNNING);
}

}  // namespace KovaniWorld
