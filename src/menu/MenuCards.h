// MenuCards: the card shared by the black market's and the selling screen's entries —
// the item's quality background and icon on the left, its name above and two lines of
// detail (a middle line and the price with a coin) to the right.
//
// Depends on: ui, shell ShellUi, raid GoodsData.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "raid/GoodsData.h"

class GameObject;
class Image;
class Text;

namespace Brindor::MenuCards {

/// Where the text lines begin, right of the icon, in canvas units from the card's left.
constexpr float TEXT_LEFT = 124;
/// The middle line's top, in canvas units below the card's top edge.
constexpr float DETAIL_TOP = 54;

/// The parts of a card, named as the entry's fields.
struct Names {
    const char* name;    // the name text
    const char* detail;  // the middle line (empty: none)
    const char* price;   // the price text
};

struct Card {
    Ref<Image> bg, icon;
    Ref<Text> name, detail, price;
};

/// Registers a UI template of a card `height` canvas units tall whose parts carry `names`;
/// `finish` adds the entry's component and takes the parts.
void RegisterCard(const char* path, float height, Names names,
                  std::function<void(GameObject& root, Card& card)> finish);
/// The colour of an item's name on a card.
Color NameColor(GoodsQuality quality);

}  // namespace Brindor::MenuCards
