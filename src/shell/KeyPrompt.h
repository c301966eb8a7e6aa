// KeyPrompt: a button's caption that names what to press for its action on the input used
// last — "商店 (S)" after keys, "商店 (Back)" after a pad (its family's name for the button),
// plain "商店" on touch — and follows a rebound key at once.
//
// Depends on: engine, ui Text and Input, shell KeyBindings.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "shell/KeyBindings.h"

class Button;
class Text;

class KeyPrompt : public Component {
public:
    Ref<Text> text;  // the caption it writes
    GameKeys game = GameKeys::Raid;
    std::string action;           // the action whose key it names
    std::string caption;          // what the button says ("商店"); may be empty
    std::string separator = " ";  // between caption and prompt ("\n" puts it underneath)

    /// The caption for a prompt ("" on touch): "商店 (S)", "商店", or "S" alone.
    static std::string Compose(const std::string& caption, const std::string& separator,
                               const std::string& prompt);
    /// Puts a prompt on `label`, which shows `caption` and the key of `action`.
    static KeyPrompt& Add(Text& label, GameKeys game, std::string action, std::string caption,
                          std::string separator = " ");
    /// The same on a button's caption (its "Text" child); null when it has none.
    static KeyPrompt* AddToButton(Button& button, GameKeys game, std::string action,
                                  std::string caption, std::string separator = " ");

protected:
    void LateUpdate() override;

private:
    std::string _shown = "\x01";  // the prompt last written
};
