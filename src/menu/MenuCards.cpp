// MenuCards: the entry card of the shop and the selling screen (see MenuCards.h).
#include "menu/MenuCards.h"

#include "menu/MenuUi.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace Brindor::MenuCards {

using namespace ShellUi;

namespace {

constexpr float ICON_BOX = 104;     // canvas units
constexpr float RIGHT_MARGIN = 24;  // canvas units kept clear of the card's right edge

// A text line to the right of the icon, `top` units below the card's top edge.
Text& Line(GameObject& root, const char* name, float top, float height, float fontSize,
           Color color) {
    // The line is anchored to both top corners, so its width is relative to the card: the card's
    // width less 124 on the left and 24 on the right, or 152 units on a card 300 wide. It
    // therefore stretches along when a column widens the card.
    GameObject& line = UI::Create(name, &root.transform());
    UI::RectOf(line)->Set({0, 1}, {1, 1}, {0, 1}, {TEXT_LEFT, -top},
                          {-TEXT_LEFT - RIGHT_MARGIN, height});
    Text& text = Label(line, "", fontSize, color, TextAnchor::MiddleLeft);
    text.wrap = false;
    return text;
}

}  // namespace

Color NameColor(GoodsQuality quality) {
    // Normal goods take the plain ink colour; the other qualities use the colour that also heads
    // their column.
    return quality == GoodsQuality::Normal ? INK : MenuUi::QualityColor(quality);
}

void RegisterCard(const char* path, float height, Names names,
                  std::function<void(GameObject& root, Card& card)> finish) {
    // The builder runs later, when the template is instantiated, so it captures its inputs by
    // value. Names holds bare pointers, though: the strings behind them must outlive the
    // registration, as literals do.
    UiTemplate::Register(path, [height, names, finish](GameObject& root) {
        UI::RectOf(root)->SetSize({300, height});
        Picture(root, "UI/Panel", Color::white());
        root.AddComponent<Button>();
        Card card;
        // The centre at x = 14 + 52 = 66 makes the box span 14 to 118, ending 6 units before
        // TEXT_LEFT. The icon shares that centre and is 14 units smaller, leaving a 7-unit rim of
        // background.
        GameObject& bg =
            Box("bg", root.transform(), {{0, 0.5f}, {14 + ICON_BOX / 2, 0}, {ICON_BOX, ICON_BOX}});
        card.bg = &Picture(bg, "");
        card.bg->raycastTarget = false;
        GameObject& icon = Box("icon", root.transform(),
                               {{0, 0.5f}, {14 + ICON_BOX / 2, 0}, {ICON_BOX - 14, ICON_BOX - 14}});
        card.icon = &Picture(icon, "");
        card.icon->raycastTarget = false;
        card.name = &Line(root, names.name, 12, 44, 30, INK);
        card.name->bestFit = true;
        card.name->bestFitMinSize = 24;
        card.name->bestFitMaxSize = 30;
        card.name->bold = true;
        // With an empty detail name, card.detail stays null, and finish must allow for that.
        if (names.detail[0] != '\0')
            card.detail = &Line(root, names.detail, DETAIL_TOP, 34, 26, INK);
        // The coin's centre sits 30 units above the card's bottom edge, level with the middle of
        // the price line: top at height - 48, 36 tall. The price is then moved right to x = 160,
        // clear of the coin, which ends at 153.
        GameObject& coin =
            Box("Coin", root.transform(), {{0, 1}, {TEXT_LEFT + 14, -height + 30}, {30, 30}});
        Picture(coin, "UI/Coin", GOLD).raycastTarget = false;
        card.price = &Line(root, names.price, height - 48, 36, 28, GOLD);
        UI::RectOf(card.price->gameObject())->SetAnchoredPosition({TEXT_LEFT + 36, -(height - 48)});
        card.price->bold = true;
        DarkOutline(card.price->gameObject());
        // Comes last so that the parts exist when the entry's component takes them. The card is a
        // local, so finish must copy the references it wants to keep.
        finish(root, card);
    });
}

}  // namespace Brindor::MenuCards
