// The crafting game's screen at the sizes it is played at (a desktop 1920x1080 and 1280x720, a
// phone's 844x390): standing before any block, no control of the HUD covers a block's face,
// its hit points or its drop lines, and the ground fills the bottom of the view at the stage's
// ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UpgradeSceneSupport.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Tilemap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "upgrade/BackpackSlotUI.h"
#include "upgrade/BackpackUI.h"

namespace {

using namespace WeaponUpgrade;

struct Named {
    std::string name;
    Rect rect;  // screen pixels
};

Rect Around(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class UpgradeLayout : public UpgradeSceneTest, public ::testing::WithParamInterface<Vector2> {
protected:
    void SetUp() override {
        UpgradeSceneTest::SetUp();
        Screen::SetSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        // The largest numbers of the late game on every text.
        ::Prefs::SetFloat("attackBouns", 9.9e8f);
        ::Prefs::SetInt("weaponUpgrademoneyNum", 2147483647);
        LoadGame();
    }
    void TearDown() override {
        Screen::SetSize(1920, 1080);
        UpgradeSceneTest::TearDown();
    }
    /// An overlay control's rectangle on the screen.
    static Named Control(const std::string& path) {
        GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return {path, {}};
        const auto corners = UI::RectOf(*object)->GetWorldCorners();
        return {path, Around({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y})};
    }
    static Vector2 OnScreen(Vector3 world) {
        const Vector3 at = Camera::main()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    /// What of a block must stay in view: its face and the text its two labels draw.
    static std::vector<Named> BlockParts(const Block& block) {
        std::vector<Named> parts;
        const Rect face = block.gameObject().GetComponent<BoxCollider2D>()->bounds();
        const std::string name = block.gameObject().name;
        parts.push_back({name + " face", Around(OnScreen({face.xMin(), face.yMin(), 0}),
                                                OnScreen({face.xMax(), face.yMax(), 0}))});
        for (const Text* text : {block.hpText.get(), block.dropText.get()}) {
            const Rect local = text->TextBlockRect();
            const Transform& t = text->transform();
            parts.push_back({name + " " + text->gameObject().name,
                             Around(OnScreen(t.TransformPoint({local.xMin(), local.yMin(), 0})),
                                    OnScreen(t.TransformPoint({local.xMax(), local.yMax(), 0})))});
        }
        return parts;
    }
};

TEST_P(UpgradeLayout, NoControlCoversABlockItsHitPointsOrItsDrops) {
    const std::vector<Named> controls = {
        Control("HUDView/Stats"),        Control("HUDView/storeBtn"),
        Control("HUDView/showInfoBtn"),  Control("HUDView/backHomeBtn"),
        Control("HUDView/jumpBtn"),      Control("HUDView/autoAttackBtn"),
        Control("HUDView/MoveJoystick"), Control("HUDView/AimJoystick"),
        Control("HUDView/QuickBar"),     Control("QuickBar/showBackpackBtn")};
    const Rect screen{0, 0, GetParam().x, GetParam().y};
    std::vector<Block*> blocks = FindAll<Block>(false);
    ASSERT_GE(blocks.size(), 10u);
    for (Block* target : blocks) {
        // Stand before the block, with the largest hit points it can show.
        target->maxHP = 99999999;
        target->TakeDamage(1e9f);
        StandBefore(target->gameObject().name);
        Step(10);
        for (Block* block : blocks) {
            for (const Named& part : BlockParts(*block)) {
                if (!part.rect.Overlaps(screen)) continue;  // out of view
                for (const Named& control : controls) {
                    EXPECT_FALSE(control.rect.Overlaps(part.rect))
                        << control.name << " covers " << part.name << " standing before "
                        << target->gameObject().name;
                }
            }
        }
    }
}

TEST_P(UpgradeLayout, TheGroundFillsTheViewsBottomAtBothEndsOfTheStage) {
    for (const float x : {-7.5f, 61.5f}) {
        Player().transform().SetPosition({x, 0.05f, 0});
        Step(20);
        // The bottom corners of the view are earth, never sky.
        for (const float sx : {1.0f, GetParam().x - 1}) {
            const Vector3 world = Camera::main()->ScreenToWorldPoint({sx, 1, 0});
            const Vector3 groundCell = {world.x, world.y, 0};
            Tilemap* tiles = Find("Stage/Ground")->GetComponent<Tilemap>();
            ASSERT_NE(tiles, nullptr);
            EXPECT_TRUE(tiles->HasTile(tiles->WorldToCell(groundCell)))
                << "sky under the ground at screen x " << sx << " standing at " << x;
        }
    }
}

/// The height in screen pixels of one canvas unit of `text` (world-space or overlay).
float PixelsPerUnit(const Text& text) {
    const Transform& t = text.transform();
    const bool world =
        Camera::main() && text.canvas() && text.canvas()->renderMode == RenderMode::WorldSpace;
    const Vector3 a = t.TransformPoint({0, 0, 0});
    const Vector3 b = t.TransformPoint({0, 100, 0});
    const float span =
        world ? (Camera::main()->WorldToScreenPoint(b).y - Camera::main()->WorldToScreenPoint(a).y)
              : b.y - a.y;
    return span / 100;
}

TEST_P(UpgradeLayout, BlockTextsDropLinesAndSlotCountsAreAtLeast14PxAndOutlined) {
    if (GetParam().y != 720) GTEST_SKIP() << "the legibility floor is set at 1280x720";
    Bag().AddItem(*GoodsDataManager::Instance().GetGoodsDataByName("银锭"), 2147483647, true);
    Block& block = BlockNamed("VoidBlock");
    block.TakeDamage(1);  // "HP:\n1.50亿"
    StandBefore("VoidBlock");
    Step(5);
    const Text* count = UIManager::Instance()->backpackUI->itemSlots[0]->countText.get();
    ASSERT_NE(count, nullptr);
    ASSERT_EQ(count->text, "21.47亿+");
    for (const Text* text :
         std::vector<const Text*>{block.hpText.get(), block.dropText.get(), count}) {
        const float px = text->effectiveFontSize() * PixelsPerUnit(*text);
        EXPECT_GE(px, 14.0f) << text->gameObject().name << " \"" << text->text << "\"";
        EXPECT_NE(text->gameObject().GetComponent<Outline>(), nullptr) << text->gameObject().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, UpgradeLayout,
                         ::testing::Values(Vector2{1920, 1080}, Vector2{1280, 720},
                                           Vector2{844, 390}));

}  // namespace
