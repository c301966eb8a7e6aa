// The clocks and the fixed-step policy.
#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/FixedStepPolicy.h"

namespace {
// Checks how frame time turns into game time and fixed steps. A component that counts its
// FixedUpdate calls runs in the engine at several time scales, the step policy is tested alone
// with hand-fed durations, and one very long frame separates the scaled clock from the real one.
class FixedCounter : public Component {
public:
    int steps = 0;
    float lastDelta = 0;
    void FixedUpdate() override {
        ++steps;
        lastDelta = Time::deltaTime();
    }
};
}  // namespace

class FixedStepsPerSecond : public EngineTest,
                            public ::testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(FixedStepsPerSecond, FollowTheTimeScale) {
    const auto [scale, expected] = GetParam();
    FixedCounter& counter = GameObject::Create("c").AddComponent<FixedCounter>();
    Step();  // Start
    counter.steps = 0;
    Time::SetTimeScale(scale);
    AdvanceSeconds(1.0);
    // One second at scale 0.5 holds 0.5 / 0.02 = 25 steps; the tolerance of one allows for a step
    // falling on the boundary.
    EXPECT_NEAR(counter.steps, expected, 1);
    if (expected > 0) {
        EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepsPerSecond,
                         ::testing::Values(std::pair{1.0f, 50}, std::pair{0.5f, 25},
                                           std::pair{0.0f, 0}));

TEST(FixedStepPolicyTest, KeepsTheRemainderAndCapsAStall) {
    FixedStepPolicy policy(0.02, 8);
    EXPECT_EQ(policy.Advance(0.03), 1);
    EXPECT_NEAR(policy.remainder(), 0.01, 1e-9);
    EXPECT_EQ(policy.Advance(0.01), 1);
    // One second would need 50 steps of 0.02; eight run and the rest of the time is dropped, not
    // carried over.
    EXPECT_EQ(policy.Advance(1.0), 8) << "one stall runs at most the cap";
    EXPECT_LT(policy.remainder(), 0.02) << "and owes nothing afterwards";
    EXPECT_EQ(policy.Advance(0), 0);
}

using TimeTest = EngineTest;

TEST_F(TimeTest, GameDeltaIsScaledAndClampedRealDeltaIsNot) {
    Time::SetTimeScale(0.5f);
    Engine::RunFrame(0.5);  // a stall of half a second
    // Scaling alone would give 0.5 * 0.5 = 0.25, so 0.05 shows that the stall was cut as well.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    EXPECT_NEAR(Time::time(), 0.05f, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 1);
}
