// The "health" scene: the notice panel over its generated background. The panel sits where
// the background draws its card; its "Agency" line names the rights holder.
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UI.h"
#include "shell/Health.h"
#include "shell/ShellScenes.h"
#include "shell/ShellUi.h"

namespace {

using namespace ShellUi;

// Assembles the notice scene from code: camera, canvas and background first, then the panel, and
// last the Health component that controls it. BuildNoticePanel returns the panel so that
// BuildHealth can hand it over, and Health::Start later shows or hides it.
constexpr Color MUTED_INK = Color::Hex(0x5B6472);

GameObject& BuildNoticePanel(Transform& canvas) {
    GameObject& panel = Box("health", canvas, {{0.5f, 0.5f}, {0, -129}, {1200, 500}});
    Text& title = Label(Box("Title", panel.transform(), {{0.5f, 1}, {0, -70}, {1100, 80}}),
                        "健康游戏忠告", 56, INK);
    title.bold = true;
    Text& advice = Label(Box("Advice", panel.transform(), {{0.5f, 0.5f}, {0, -10}, {1100, 230}}),
                         ShellScenes::HEALTH_ADVICE, 36, INK);
    advice.lineSpacing = 1.25f;
    // Health::Start looks this child up by the name "Agency", so the two must match. The text here
    // is only the prefix; Start replaces it with prefix and name together.
    Label(Box("Agency", panel.transform(), {{0.5f, 0}, {0, 56}, {1100, 50}}), "著作权人：", 28,
          MUTED_INK);
    return panel;
}

}  // namespace

namespace ShellScenes {

void BuildHealth() {
    GameObject::Create("Main Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0xE6F2EC);
    Canvas& canvas = UI::CreateCanvas("HealthCanvas");
    Picture(Fill("Background", canvas.transform()), "Shell/Health/Background",
            Color::Hex(0xE6F2EC));
    GameObject& panel = BuildNoticePanel(canvas.transform());
    auto& health = GameObject::Create("Health").AddComponent<Health>();
    // The component sits on its own object, so deactivating the panel does not deactivate Health
    // itself.
    health.health = &panel;
    health.NextScene = "Main";
}

}  // namespace ShellScenes
