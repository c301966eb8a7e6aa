// UpgradeSceneTest: the upgrade fixture plus what the "WeaponUpgrade" scene needs — the UI,
// silent audio, sprites from the data and generated assets folders, physics, tweens, the
// desktop host bridge and the game's templates — with helpers to load the real scene, find
// its objects by path, and stand the player next to a block.
#pragma once

#include <memory>
#include <string>

#include "SceneLookup.h"
#include "UpgradeFixture.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Transform.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/host/HostBridge.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderResources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/Block.h"
#include "upgrade/GameManager.h"
#include "upgrade/GoodsDataManager.h"
#include "upgrade/PlayerController.h"
#include "upgrade/UIManager.h"
#include "upgrade/Weapon.h"
#include "upgrade/scene/UpgradeRegistration.h"

class UpgradeSceneTest : public UpgradeTest, public SceneLookup {
protected:
    void SetUp() override {
        UpgradeTest::SetUp();
        UI::Install();
        UI::ResetState();
        Audio::Install(Audio::Backend::Silent);
        Resources::SetSearchRoots({TRIO_DATA_DIR, TRIO_ASSETS_DIR});
        Resources::ClearCache();
        RenderResources::Install();
        Physics2D::Install();
        Tweens::Install();
        HostBridge::Install(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}));
        WeaponUpgrade::RegisterUpgrade();
    }
    void TearDown() override {
        UI::ResetState();
        UpgradeTest::TearDown();
        Physics2D::Reset();
        Resources::ClearCache();
    }

    /// Loads the scene and runs its first frame (Start of every object).
    void LoadGame() {
        SceneManager::LoadNow(WeaponUpgrade::UPGRADE_SCENE);
        Step();
    }
    static WeaponUpgrade::PlayerController& Player() {
        return *WeaponUpgrade::GameManager::Instance()->playerController;
    }
    static WeaponUpgrade::Weapon& HeldWeapon() { return *Player().weapon; }
    static WeaponUpgrade::BackpackManager& Bag() {
        return WeaponUpgrade::BackpackManager::Instance();
    }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    static WeaponUpgrade::Block& BlockNamed(const std::string& name) {
        return *GameObject::Find(name)->GetComponent<WeaponUpgrade::Block>();
    }
    /// The text of the object at `path`.
    static std::string TextAt(const std::string& path) {
        Text* text = Get<Text>(path);
        return text ? text->text : "<none>";
    }
    /// Puts the player on the ground just left of a block, facing it, and lets it settle.
    void StandBefore(const std::string& block) {
        const Vector3 at = GameObject::Find(block)->transform().position();
        Player().transform().SetPosition({at.x - 1.15f, at.y + 0.02f, 0});
        Player().transform().SetLocalEulerAngles({0, 0, 0});
        Step(20);
    }
    /// Holds the attack key for `seconds`.
    void HoldAttack(double seconds) {
        Input::QueueKey("j", true);
        AdvanceSeconds(seconds);
        Input::QueueKey("j", false);
        Step();
    }
};
