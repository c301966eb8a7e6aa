// MiningUi: the few builders the mining game's screens add to the shell's (ShellUi), so a
// panel template reads as a description: a dimmed full-screen panel, scroll lists whose
// content is "Viewport/Content" (ShellUi::ScrollList), item slots and buttons that click through
// ButtonSound.
//
// Sizes are canvas units of the 1920x1080 reference. Depends on: shell ShellUi, ui widgets.
#pragma once

#include <string>

#include "shell/ShellUi.h"

class Button;
class Image;
class Text;

namespace KovaniWorld::MiningUi {

using ShellUi::Spot;

/// A root panel template's base: stretched over the screen, a dim that takes every tap.
void DimmedRoot(GameObject& root);
/// A cream panel box at `spot`.
GameObject& PanelBox(const std::string& name, Transform& parent, Spot spot);
/// A button with the mining click sound (primary look unless a sprite path is given).
Button& SoundButton(GameObject& object, const std::string& caption,
                    const std::string& spritePath = "UI/Button/Primary", float fontSize = 32);
/// The round close button at a panel's top right.
Button& CloseButton(const std::string& name, Transform& panel);
/// A slot item root: slot picture, an "IconImg" and a "CountText", tapped as a button.
void ItemSlot(GameObject& root, Vector2 size);
/// A text box under `parent`.
Text& TextBox(const std::string& name, Transform& parent, Spot spot, std::string text,
              float fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter);

}  // namespace KovaniWorld::MiningUi
