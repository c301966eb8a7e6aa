// MenuUi: builders for the menu's screens on top of the shell's (ShellUi), so a screen's
// layout reads as a description: a dimmed screen with a panel and its header, a close
// button, the money block, scroll lists and grids, quality columns.
//
// Sizes and positions are canvas units of the 1920x1080 reference. Sprites come from the
// generated UI kit; without them (headless tests) boxes show flat colours.
//
// Depends on: shell ShellUi, ui (ScrollRect, layout groups, RectMask2D), raid GoodsData.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "raid/GoodsData.h"
#include "shell/ShellUi.h"

class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class Transform;

namespace MenuUi {

using ShellUi::Spot;

/// A full-screen screen root under `parent` that dims what lies below and takes its taps;
/// starts inactive.
GameObject& Screen(const std::string& name, Transform& parent);
/// A rounded panel of `size` centred in `parent` with a header band of `title`.
GameObject& Panel(Transform& parent, Vector2 size, const std::string& title);
/// The round close button at the panel's top right.
Button& CloseButton(const std::string& name, Transform& panel);

/// The money display (coin, gold text) with its add-money button, right-aligned at `spot`;
/// the button hides on the Honor platform.
struct MoneyBlock {
    Text* moneyText = nullptr;
    Button* addMoneyBtn = nullptr;
};
MoneyBlock Money(Transform& parent, Spot spot);

/// A scroll view with a clipped viewport and a content that grows with its children.
struct ScrollList {
    ScrollRect* scrollRect = nullptr;
    RectTransform* content = nullptr;
};
/// A vertical list whose children are stacked `spacing` apart at full width.
ScrollList VerticalList(const std::string& name, Transform& parent, Spot spot, float spacing);
/// A vertical scrolling grid of `columns` cells of `cell` size.
ScrollList Grid(const std::string& name, Transform& parent, Spot spot, Vector2 cell, float spacing,
                int columns);

/// The colour a quality shows in names and headers (Colourful: a bright pink).
Color QualityColor(Brindor::GoodsQuality quality);
/// The Chinese name of a quality for column headers ("彩色").
const char* QualityTitle(Brindor::GoodsQuality quality);

/// A quality column: a header in the quality's colour over a vertical list, inside a
/// horizontally laid-out `row`; answers the list's content (the column parent).
RectTransform& QualityColumn(const std::string& name, Transform& row, const std::string& title,
                             Color color, float width);

/// A primary (orange, dark text) or secondary (blue, white text) button.
Button& MenuButton(GameObject& object, const std::string& caption, bool primary,
                   float fontSize = 40);

}  // namespace MenuUi
