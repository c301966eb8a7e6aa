// MenuScene: builds the menu scene "Main" — the hub and its four screens on one canvas.
//
// Object names are the field names the code and the scripts use (startBtn, moneyText,
// blackMarkeView/closeBtn, normalParent, ...). The screens start inactive, so the hub's
// Init calls build their contents before they are first shown.
//
// Depends on: every menu screen, MenuUi, shell (MusicManager, ShellUi).
#pragma once

#include "menu/ProjectType.h"

class Transform;

namespace Brindor::MenuScene {

/// Builds the whole "Main" scene featuring `projectType`.
void Build(ProjectType projectType);

// The parts, each under the menu canvas (used by Build and by tests that need one screen).
void BuildHub(Transform& canvas, ProjectType projectType);
void BuildMapSelect(Transform& canvas);
void BuildSellView(Transform& canvas);
void BuildBlackMarket(Transform& canvas);
void BuildStashView(Transform& canvas);

}  // namespace Brindor::MenuScene
