// RaidResultCard: building, the lines and closing (see RaidResultCard.h).
#include "menu/RaidResultCard.h"

#include <cmath>
#include <cstdio>

#include "menu/MenuUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"

namespace Brindor {
namespace {

using namespace ShellUi;

constexpr Vector2 CARD_SIZE{900, 600};  // canvas units

std::string Duration(float seconds) {
    const long whole = std::lround(std::max(seconds, 0.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%ld分%02ld秒", whole / 60, whole % 60);
    return text;
}

// Divides as double to keep the fraction, then rounds to two decimals: 12500 gives "1.25万", while
// 40 gives "0.00万".
std::string TenThousands(int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f万", static_cast<double>(value) / 10000.0);
    return text;
}

}  // namespace

const char* RaidResultCard::Title(const RaidResult& result) {
    return result.extracted ? "撤离成功" : "撤离失败";
}

std::string RaidResultCard::Lines(const RaidResult& result) {
    // Only the label of the last row depends on the outcome; the value is formatted the same way
    // for both.
    return "地图：" + RaidRecord::MapTitle(result.map) + " · " +
           RaidRecord::DifficultyTitle(result.difficulty) + "\n用时：" + Duration(result.seconds) +
           "\n击败敌人：" + std::to_string(result.enemiesBeaten) +
           (result.extracted ? "\n带出价值：" : "\n损失价值：") + TenThousands(result.value);
}

RaidResultCard& RaidResultCard::Open(Transform& canvas, const RaidResult& result) {
    GameObject& root = MenuUi::Screen(OBJECT_NAME, canvas);
    auto& card = root.AddComponent<RaidResultCard>();
    GameObject& panel = MenuUi::Panel(root.transform(), CARD_SIZE, Title(result));
    GameObject& body = Box("resultText", panel.transform(), {{0.5f, 0.5f}, {0, -30}, {780, 300}});
    Text& lines = Label(body, Lines(result), 42, INK);
    lines.raycastTarget = false;
    GameObject& hint = Box("Hint", panel.transform(), {{0.5f, 0}, {0, 50}, {780, 50}});
    Label(hint, "点击任意处或按 Esc 关闭", 30, Color::Hex(0x7A6A55)).raycastTarget = false;
    // A tap anywhere, the panel included, reaches the root's button.
    Ref<RaidResultCard> self = &card;
    root.AddComponent<Button>().onClick.AddListener(card, [self] {
        if (self) self->Close();
    });
    root.transform().SetAsLastSibling();
    // The screen root starts inactive, so the card appears only once its contents and click
    // handler are in place.
    root.SetActive(true);
    // The returned handle is kept so that Close or OnDestroy can release the capture; 0 means none
    // is held.
    card._capture = Input::PushModalCapture(root, [self](const KeyEvent& key) {
        if (self && key.down && key.name == "escape") self->Close();
    });
    return card;
}

void RaidResultCard::Close() {
    if (_capture != 0) Input::PopModalCapture(_capture);
    // Zeroing the handle keeps OnDestroy, or a second Close, from popping the same capture twice.
    _capture = 0;
    gameObject().SetActive(false);
    ::Destroy(gameObject());
}

// Releases the capture when the card is destroyed without Close, for example along with its
// canvas.
void RaidResultCard::OnDestroy() {
    if (_capture != 0) Input::PopModalCapture(_capture);
    _capture = 0;
}

}  // namespace Brindor
