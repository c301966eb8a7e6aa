// KeyPrompt: captions that follow the input in use (see KeyPrompt.h).
#include "shell/KeyPrompt.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

std::string KeyPrompt::Compose(const std::string& caption, const std::string& separator,
                               const std::string& prompt) {
    // Brackets appear only when both parts are present; with both empty the result is empty.
    if (prompt.empty()) return caption;
    if (caption.empty()) return prompt;
    return caption + separator + "(" + prompt + ")";
}

KeyPrompt& KeyPrompt::Add(Text& label, GameKeys game, std::string action, std::string caption,
                          std::string separator) {
    auto& prompt = label.gameObject().AddComponent<KeyPrompt>();
    prompt.text = &label;
    prompt.game = game;
    prompt.action = std::move(action);
    prompt.caption = std::move(caption);
    prompt.separator = std::move(separator);
    // Written here so that the label is right before the first LateUpdate. It reads the
    // component's fields because the parameters have been moved from.
    label.text =
        Compose(prompt.caption, prompt.separator, KeyBindings::Prompt(game, prompt.action));
    return prompt;
}

KeyPrompt* KeyPrompt::AddToButton(Button& button, GameKeys game, std::string action,
                                  std::string caption, std::string separator) {
    // A missing child and a child without a Text component both end in null, with no component
    // added and the caption not applied.
    Transform* child = button.transform().Find("Text");
    Text* label = child ? child->gameObject().GetComponent<Text>() : nullptr;
    if (!label) return nullptr;
    return &Add(*label, game, std::move(action), std::move(caption), std::move(separator));
}

void KeyPrompt::LateUpdate() {
    if (!text) return;
    // Asked anew each frame, which is how a rebound key or another device is noticed. Only the
    // prompt is compared, so a caption or separator changed later shows up with the next change of
    // prompt.
    const std::string prompt = KeyBindings::Prompt(game, action);
    if (prompt == _shown) return;  // written only when the device, pad or key changed
    _shown = prompt;
    text->text = Compose(caption, separator, prompt);
}
