// The "Main" scene: the night-sky menu backdrop with the bundle's title, three wandering
// figures on the hills, a jumping figure in the welcome panel and the music switch. The menu
// hub's buttons and screens join this scene later.
#include "platform/audio/AudioListener.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "shell/DecorFigure.h"
#include "shell/Jumper.h"
#include "shell/MenuDecorations.h"
#include "shell/MusicManager.h"
#include "shell/ShellScenes.h"
#include "shell/ShellUi.h"
#include "shell/WanderAI.h"

namespace {

using namespace ShellUi;

constexpr float CAMERA_HALF_HEIGHT = 5.4f;  // world units: 1080 px at 100 px per unit

void BuildCameraAndSky() {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = CAMERA_HALF_HEIGHT;
    camera.backgroundColor = Color::Hex(0x1E2140);
    cameraObject.AddComponent<AudioListener>();
    auto& sky = GameObject::Create("Sky").AddComponent<SpriteRenderer>();
    sky.sprite = Resources::Load<Sprite>("Shell/MenuBackground");
    sky.sortingOrder = -100;
}

// One wanderer with its own box on the hills: `stageX` is the box's centre in world units.
void BuildWanderer(const char* name, const char* folder, float stageX, Transform& hills) {
    GameObject& stage = GameObject::Create(std::string(name) + "Stage", &hills);
    stage.transform().SetLocalPosition({stageX, 0, 0});
    GameObject& figure = GameObject::Create(name, &stage.transform());
    figure.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    DecorFigure::AddWorldFigure(figure, folder, 10);
    auto& wander = figure.AddComponent<WanderAI>();
    wander.xRange = {-2.2f, 2.2f};
    wander.yRange = {-0.8f, 0.4f};
}

void BuildWanderers() {
    GameObject& hills = GameObject::Create("Hills");
    hills.transform().SetLocalPosition({0, -3.3f, 0});
    BuildWanderer("Mochi", "Shell/Deco/Mochi", -5.6f, hills.transform());
    BuildWanderer("Pebble", "Shell/Deco/Pebble", 0.0f, hills.transform());
    BuildWanderer("Sprout", "Shell/Deco/Sprout", 5.6f, hills.transform());
}

void BuildTitle(Transform& canvas) {
    GameObject& title = Box("Title", canvas, {{0.5f, 1}, {0, -170}, {1400, 130}});
    Text& text = Label(title, "趣玩三合一", 96, GOLD);
    text.bold = true;
    DarkOutline(title);
    GameObject& subtitle = Box("Subtitle", canvas, {{0.5f, 1}, {0, -270}, {1400, 56}});
    Label(subtitle, "TRIO · 挖矿、淘珑、炼器，三款小游戏一处畅玩", 36, SOFT_WHITE);
    DarkOutline(subtitle);
}

// The welcome panel with a figure that hops back and forth inside it.
void BuildWelcomePanel(Transform& canvas) {
    GameObject& panel = Box("WelcomePanel", canvas, {{0.5f, 0.5f}, {0, 60}, {1100, 260}});
    Picture(panel, "UI/Panel", PANEL);
    Label(Box("Welcome", panel.transform(), {{0.5f, 1}, {0, -50}, {1000, 50}}),
          "游戏大厅正在布置中，敬请期待", 32, INK);
    GameObject& figure = Box("Hopper", panel.transform(), {{0.5f, 0}, {0, 85}, {150, 150}});
    Animator& animator = DecorFigure::AddUiFigure(figure, "Shell/Deco/Sprout");
    MenuDecorations::WireJumps(animator, figure.AddComponent<Jumper>());
}

// The music switch, top right: one button shows while sound is on, the other while it is off.
void BuildMusicSwitch(Transform& canvas) {
    GameObject& root = Box("MusicSwitch", canvas, {{1, 1}, {-170, -70}, {260, 88}});
    auto& music = root.AddComponent<MusicManager>();
    GameObject& on = Fill("MusicOn", root.transform());
    GameObject& off = Fill("MusicOff", root.transform());
    Ref<MusicManager> manager = &music;
    PushButton(on, "UI/Button/Secondary", "音乐：开", 32, Color::white())
        .onClick.AddListener([manager] {
            if (manager) manager->setMusic(0);
        });
    PushButton(off, "UI/Button/Secondary", "音乐：关", 32, Color::white())
        .onClick.AddListener([manager] {
            if (manager) manager->setMusic(1);
        });
    music.music_on = &on;
    music.music_off = &off;
}

}  // namespace

namespace ShellScenes {

void BuildMain() {
    BuildCameraAndSky();
    BuildWanderers();
    Canvas& canvas = UI::CreateCanvas("MainCanvas");
    BuildTitle(canvas.transform());
    BuildWelcomePanel(canvas.transform());
    BuildMusicSwitch(canvas.transform());
}

}  // namespace ShellScenes
