// MiningSceneTest: the mining fixture (fresh container, in-memory store) plus what the mining
// scene needs — the UI, silent audio, sprites from the data and generated assets folders,
// physics, the desktop host bridge and the mining templates — with helpers to load the real
// "KovaniGame" scene and to find its objects by path.
#pragma once

#include <string>
#include <vector>

#include "MiningTestSupport.h"
#include "SceneLookup.h"
#include "mining/container/GameSystem.h"
#include "mining/container/IEffectLayer.h"
#include "mining/container/IPlayerCharacter.h"
#include "mining/scene/MiningRegistration.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Transform.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/host/HostBridge.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/RenderResources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

class MiningSceneTest : public MiningTest, public SceneLookup {
protected:
    void SetUp() override {
        MiningTest::SetUp();
        UI::Install();
        UI::ResetState();
        Audio::Install(Audio::Backend::Silent);
        UseRoots({TRIO_DATA_DIR, TRIO_ASSETS_DIR});
        RenderResources::Install();
        Physics2D::Install();
        Tweens::Install();
        HostBridge::Install(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}));
        KovaniWorld::RegisterMining();
    }
    void TearDown() override {
        UI::ResetState();
        MiningTest::TearDown();
        Physics2D::Reset();
        Resources::ClearCache();
    }

    /// Loads the mining scene and runs its first frame (Start of every object).
    void LoadGame() {
        SceneManager::LoadNow(KovaniWorld::KOVANI_SCENE);
        Step();
    }
    /// Active children of an object.
    static int ActiveChildren(const std::string& path) {
        GameObject* object = Find(path);
        if (!object) return -1;
        int n = 0;
        for (const auto& child : object->children())
            n += child->activeSelf() ? 1 : 0;
        return n;
    }
    /// The texts of the "CountText" of every active item under a list content.
    static std::vector<std::string> Counts(const std::string& contentPath) {
        std::vector<std::string> out;
        GameObject* content = Find(contentPath);
        if (!content) return out;
        for (const auto& child : content->children()) {
            if (!child->activeSelf()) continue;
            Transform* count = child->transform().Find("CountText");
            out.push_back(count ? count->gameObject().GetComponent<Text>()->text : "?");
        }
        return out;
    }
};

/// An effects layer that records what it is asked to show, one line per effect.
struct RecordingEffects : Component, KovaniWorld::IEffectLayer {
    std::vector<std::string> calls;
    static std::string N(float v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
        return buffer;
    }
    void ShowEffectWithScreenPos(Vector2, std::shared_ptr<Sprite>, int32_t value) override {
        calls.push_back("item " + std::to_string(value));
    }
    void ShowBloodEffectWithWorldPos(Vector3 p, float value) override {
        calls.push_back("blood " + N(p.x) + "," + N(p.y) + " " + N(value));
    }
    void ShowDamageEffectWithWorldPos(Vector3 p, float value) override {
        calls.push_back("damage " + N(p.x) + "," + N(p.y) + " " + N(value));
    }
};

/// A stand-in player character that only has a place in the world.
struct StandInPlayer : Component, KovaniWorld::IPlayerCharacter {
    int attacks = 0;
    void Attack() override { ++attacks; }
};
