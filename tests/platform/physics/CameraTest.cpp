// The camera's world-to-screen conversion, as the mining effects use it.
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "support/EngineFixture.h"

// Checks how an orthographic camera maps world units to screen pixels and back, and which camera
// counts as the main one. The scale comes from the screen's height: twice the orthographic size
// spans it. The screen size is shared by all tests, so TearDown puts 1920 by 1080 back after the
// tests that change it.
class CameraTest : public EngineTest {
protected:
    void TearDown() override {
        Screen::SetSize(1920, 1080);
        EngineTest::TearDown();
    }
};

TEST_F(CameraTest, WorldPointsMapToPixelsFromTheBottomLeftAndBack) {
    Screen::SetSize(800, 600);
    GameObject& eye = GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({10, -3, -10});
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 5;  // 10 units over 600 pixels: 60 pixels per unit
    ASSERT_EQ(Camera::main(), &camera);

    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // At 60 pixels per unit, the point (10.5, -3.25) is 0.5 right of and 0.25 below the camera, so
    // it maps to 400 + 30 = 430 and 300 - 15 = 285.
    const Case cases[] = {
        {{10, -3, 0}, {400, 300, 0}},  // the centre of the view
        {{15, 2, 0}, {700, 600, 0}},   // top edge
        {{0, -8, 1}, {-200, 0, 1}},    // off screen to the left; z is kept
        {{10.5f, -3.25f, 0}, {430, 285, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 s = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_EQ(s.z, c.screen.z);
        const Vector3 back = camera.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenSizeChangesTheScaleButNotTheCentre) {
    GameObject& eye = GameObject::Create("Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 5;
    // The last size is taller than wide. The point 5 units up still lands on the top edge, so the
    // width has no part in the scale.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{1080, 1920}}) {
        Screen::SetSize(w, h);
        const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
        EXPECT_FLOAT_EQ(centre.x, w / 2.0f);
        EXPECT_FLOAT_EQ(centre.y, h / 2.0f);
        EXPECT_NEAR(camera.WorldToScreenPoint({0, 5, 0}).y, static_cast<float>(h), 1e-3f);
    }
}

TEST_F(CameraTest, MainIsTheTaggedCameraAmongSeveralAndNoneOnceAllAreOff) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& side = GameObject::Create("Side Camera");
    Camera& sideCamera = side.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &sideCamera) << "the only camera is the main one";
    GameObject& eye = GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    Camera& mainCamera = eye.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &mainCamera);
    eye.SetActive(false);
    EXPECT_EQ(Camera::main(), &sideCamera);
    sideCamera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The camera is switched on again before it is destroyed, so the null below comes from the
    // destruction and not from the object being inactive. The side camera is still disabled.
    eye.SetActive(true);
    Destroy(eye);
    Step();
    EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera is forgotten";
}
