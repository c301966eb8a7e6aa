// UpgradeBench: the cost of a frame of the real "WeaponUpgrade" scene, headless (render
// skipped), with the player holding the attack key in front of one of its ten blocks.
//
// "SwingingFrame/<block>": one whole frame — physics with the swung weapon's trigger, the
// animator at the fixed step, the HUD and info texts, the store's marks while open, damage
// numbers and the pooled objects — while the player swings at the block. Block 0 is the soft
// clay block, which breaks at almost every swing once the bonus has grown: each break pays
// its drops into the backpack (saved) and re-shows the quick bar's 200 slots. Block 2 (400 HP)
// takes hits without breaking at first. Counters: swings and pills (丹药) per second of play.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/host/HostBridge.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/RenderResources.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Input.h"
#include "platform/ui/UI.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/GameManager.h"
#include "upgrade/PlayerController.h"
#include "upgrade/scene/UpgradeRegistration.h"

using namespace WeaponUpgrade;

namespace {

constexpr double FRAME = 1.0 / 60.0;
const char* const BLOCKS[] = {"SoftClayBlock", "WoodenCrate", "StoneBlock"};

void StartEngine() {
    Log::SetEchoToStderr(false);
    Engine::Init(1);
    Prefs::UseMemory();
    UI::Install();
    Audio::Install(Audio::Backend::Silent);
    Resources::SetSearchRoots({TRIO_DATA_DIR, TRIO_ASSETS_DIR});
    RenderResources::Install();
    Physics2D::Install();
    Tweens::Install();
    HostBridge::Install(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}));
    RegisterUpgrade();
}

void StopEngine() {
    Input::Reset();
    Engine::Shutdown();
    Physics2D::Reset();
}

/// Loads the scene and stands the player before the block, attack key held.
void SwingAt(const std::string& name) {
    SceneManager::LoadNow(UPGRADE_SCENE);
    Engine::RunFrame(FRAME);
    const Vector3 at = GameObject::Find(name)->transform().position();
    GameManager::Instance()->playerController->transform().SetPosition({at.x - 1.15f, 0.02f, 0});
    for (int i = 0; i < 30; ++i)
        Engine::RunFrame(FRAME);
    Input::QueueKey("j", true);
    for (int i = 0; i < 60; ++i)  // the first second of swinging, untimed
        Engine::RunFrame(FRAME);
}

void SwingingFrame(benchmark::State& state) {
    StartEngine();
    const std::string name = BLOCKS[state.range(0)];
    SwingAt(name);
    const float bonusBefore = PlayerPrefsManager::Instance().attackBouns();
    const int32_t moneyBefore = PlayerPrefsManager::Instance().weaponUpgrademoneyNum();
    for (auto _ : state)
        Engine::RunFrame(FRAME);
    const double seconds = static_cast<double>(state.iterations()) * FRAME;
    state.counters["swingsPerSecond"] =
        (PlayerPrefsManager::Instance().attackBouns() - bonusBefore) / seconds;
    state.counters["pillsPerSecond"] =
        (PlayerPrefsManager::Instance().weaponUpgrademoneyNum() - moneyBefore) / seconds;
    StopEngine();
}
BENCHMARK(SwingingFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
