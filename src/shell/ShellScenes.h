// ShellScenes: the scenes of the shell — "health" (the notice) and "Main" (the menu, for now a
// finished-looking backdrop with a title and its decorations until the menu hub arrives).
#pragma once

namespace ShellScenes {

/// Builds the health notice scene.
void BuildHealth();
/// Builds the menu scene.
void BuildMain();

/// The notice's advice text, one sentence a line.
inline constexpr const char* HEALTH_ADVICE =
    "抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。\n合理"
    "安排时间，享受健康生活。";

}  // namespace ShellScenes
