// RaidSceneTest: the raid fixture plus what a fight needs — physics with the raid's layers,
// silent audio, sprites, tweens, the desktop host bridge and the raid's templates — with
// helpers to stand characters somewhere, to load the real "Game" scene on a map, and to read
// what the pool and the log show.
#pragma once

#include <string>

#include "RaidFixture.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/RenderResources.h"
#include "platform/tween/Tweens.h"
#include "raid/Allies.h"
#include "raid/DifficultyData.h"
#include "raid/Enemy.h"
#include "raid/GameManager.h"
#include "raid/PlayerController.h"
#include "raid/RaidLayers.h"
#include "raid/RaidTemplates.h"
#include "raid/Weapon.h"
#include "shell/LoadingManager.h"
#include "shell/PoolManager.h"

class RaidSceneTest : public RaidTest {
protected:
    void SetUp() override {
        RaidTest::SetUp();
        Audio::Install(Audio::Backend::Silent);
        RenderResources::Install();
        Physics2D::Install();
        Tweens::Install();
        HostBridge::Install(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}));
        Brindor::SetupRaidLayers();
        Brindor::RegisterRaid();
        // The menu the raid goes back to.
        SceneManager::Register("Main", [] { GameObject::Create("MenuMarker"); });
    }
    void TearDown() override {
        UI::ResetState();
        RaidTest::TearDown();
        Physics2D::Reset();
        Resources::ClearCache();
    }

    /// A character made from its template, standing at (x, y); its Start has not run yet.
    template <class T>
    static T& Stand(const char* path, float x, float y) {
        GameObject* object = Instantiate(path);
        object->transform().SetPosition({x, y, 0});
        return *object->GetComponent<T>();
    }
    static Brindor::Enemy& StandEnemy(float x, float y) {
        return Stand<Brindor::Enemy>(Brindor::ENEMY_PATH, x, y);
    }
    static Brindor::Allies& StandAlly(float x, float y) {
        return Stand<Brindor::Allies>(Brindor::ALLIES_PATH, x, y);
    }
    /// A player at (x, y), set up as the raid does it (side, tag, starting row).
    static Brindor::PlayerController& StandPlayer(float x, float y) {
        auto& player = Stand<Brindor::PlayerController>(Brindor::PLAYER_PATH, x, y);
        player.Init();
        return player;
    }

    /// Loads "Game" on `map` at `difficulty` and runs its first frame.
    void LoadRaid(const std::string& map,
                  Brindor::LevelDifficulty difficulty = Brindor::LevelDifficulty::Rookie) {
        LoadingManager::Find()->loadingMapName = map;
        Brindor::DifficultyDataManager::Instance().currentLevelDifficulty = difficulty;
        SceneManager::LoadNow(Brindor::RAID_SCENE);
        Step();
    }

    /// Objects of a pooled template now out of the pool (active) under its holder.
    static int ActiveInPool(const std::string& key) {
        PoolManager& pool = PoolManager::Instance();
        if (!pool.root()) return 0;
        Transform* holder = pool.root()->transform().Find(key + "Pool");
        if (!holder) return 0;
        int active = 0;
        for (const auto& child : holder->gameObject().children())
            active += child->activeSelf() ? 1 : 0;
        return active;
    }
    static int StatesSent(int code) {
        int count = 0;
        for (int state : HostBridge::Instance().states())
            count += state == code ? 1 : 0;
        return count;
    }
};
