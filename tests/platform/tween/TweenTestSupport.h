// TweenTest: the engine fixture plus a clean tween manager for every test.
//
// Engine::Shutdown does not know the tween module, so the manager is cleared here; a tween
// without a target would otherwise outlive its test.
#pragma once

#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweens::Clear();
    }
    void TearDown() override {
        Tweens::Clear();
        EngineTest::TearDown();
    }

    /// A fresh scene object at the origin.
    static Transform& NewObject(const char* name = "obj") {
        return GameObject::Create(name).transform();
    }
};
