// ShellUi: small builders for the shell's screens, so a layout reads as a description of the
// screen (where a box sits, how big it is, what it shows) rather than a page of setters.
//
// Sizes and positions are canvas units of the 1920x1080 reference. Sprites are loaded by
// resource path; a missing sprite leaves a flat colour, so headless tests need no art.
//
// Depends on: ui (RectTransform, Image, Text, Button, Outline, ScrollRect, layout), engine
// Resources.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Text.h"

class GameObject;
class Transform;
class Image;
class Button;

namespace ShellUi {

/// Where a box sits in its parent: anchor point (0..1), offset from it and size, canvas units.
struct Spot {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};
};

/// A UI object placed at `spot` under `parent`.
GameObject& Box(const std::string& name, Transform& parent, Spot spot);
/// A scroll list under `parent`: the view, its "Viewport" (clipped, `inset` inside the view)
/// and "Content", which holds a grid of `cell` items with `spacing` around them (`columns` 0:
/// one row that grows sideways). Returns Content.
Transform& ScrollList(const std::string& name, Transform& parent, Spot spot, Vector2 cell,
                      int columns, float spacing = 12, float inset = 12);
/// A UI object stretched over the whole of `parent`.
GameObject& Fill(const std::string& name, Transform& parent);
/// An image on `object`: the sprite at `spritePath` (sliced when it has borders) tinted by
/// `color`, or the flat colour when there is no sprite.
Image& Picture(GameObject& object, const std::string& spritePath, Color color = Color::white());
/// A text on `object`; white text over the world gets a 2 px dark outline.
Text& Label(GameObject& object, std::string text, float fontSize, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter);
/// A button with a picture and a centred caption (empty caption: none).
Button& PushButton(GameObject& object, const std::string& spritePath, const std::string& caption,
                   float fontSize = 32, Color captionColor = Color::Hex(0x3A2A12));
/// Adds the 2 px dark outline of texts shown over the game world.
void DarkOutline(GameObject& textObject);

// Colours of the look shared by every screen.
inline constexpr Color INK = Color::Hex(0x3A2A12);         // dark text on light panels
inline constexpr Color PANEL = Color::Hex(0xF7F4EE);       // panel fill
inline constexpr Color GOLD = Color::Hex(0xFFD24A);        // money
inline constexpr Color SOFT_WHITE = Color::Hex(0xE8EAF6);  // body text on the night sky

}  // namespace ShellUi
