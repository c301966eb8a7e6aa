// SkinManager: a marker component with no behaviour of its own; the looks themselves are the
// pictures under "EmojiSkin" that every character picks from (CharacterBase).
#pragma once

#include "platform/engine/Component.h"

namespace Brindor {

class SkinManager : public Component {};

}  // namespace Brindor
