// ContentSizeFitter: sizes its own rect to what its content asks for (a list's content grows
// with its layout group; a label's box follows its text).
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Layout.h"

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool isSelfController() const override { return true; }
    uint64_t layoutSettingsHash() const override {
        return static_cast<uint64_t>(horizontalFit) | static_cast<uint64_t>(verticalFit) << 4;
    }

private:
    void Fit(int axis, FitMode mode);
};
