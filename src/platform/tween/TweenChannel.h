// TweenChannel: the typed value behind a Tween (internal to the tween module).
//
// A channel reads the start value when its tween starts, writes eased values while it runs
// and writes the exact end value when it completes. The typed channels live in Tweens.cpp.
#pragma once

#include "platform/engine/BlockPool.h"
#include "platform/tween/Tween.h"

struct TweenChannel {
    virtual ~TweenChannel() = default;
    BLOCK_POOL_ALLOCATED
    /// Reads the start value and fixes the end (start + value when relative).
    virtual void Capture(bool relative, RotateMode mode) = 0;
    /// Writes the value at eased progress k (may leave 0..1 for back and elastic curves).
    virtual void Apply(float k) = 0;
    /// Writes the exact end value.
    virtual void ApplyEnd() = 0;
};
