// RaidResultCard: the card the menu shows after a raid — extracted or failed, the map and
// difficulty, the time, the enemies beaten and the value carried out (or lost).
//
// It stands over the whole menu, takes every touch and key while shown (an input capture)
// and closes with a tap anywhere or Escape.
//
// Depends on: menu MenuUi, ui Button, Text and Input, raid RaidRecord.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "raid/RaidRecord.h"

namespace Brindor {

class RaidResultCard : public Component {
public:
    static constexpr const char* OBJECT_NAME = "RaidResultCard";

    /// Builds the card for `result` as the last child of `canvas` and shows it.
    static RaidResultCard& Open(Transform& canvas, const RaidResult& result);
    /// The card's title: "撤离成功" or "撤离失败".
    static const char* Title(const RaidResult& result);
    /// The card's lines, one per row ("地图：小学部 · 地狱", "用时：3分05秒", ...).
    static std::string Lines(const RaidResult& result);

    void Close();

protected:
    void OnDestroy() override;

private:
    int _capture = 0;
};

}  // namespace Brindor
