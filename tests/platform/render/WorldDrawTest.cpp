// World sprites land where the camera maps them: position, pivot, mirror, rotation, order.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestSupport.h"
#include "platform/physics/Tilemap.h"
#include "platform/render/RenderResources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"

namespace {

const Rgba RED{255, 0, 0, 255};
const Rgba BLUE{0, 0, 255, 255};
// What an empty part of the frame shows, so the tests use it to check that nothing was drawn at a
// pixel.
const Rgba BLACK{0, 0, 0, 255};

/// A 100x100 sprite (1 world unit at 100 px per unit): left half red, right half blue.
std::shared_ptr<Sprite> HalfAndHalf() {
    auto sprite = RenderResources::SolidSprite("halves", 100, 100, Color::red());
    // The buffer behind Pixels() is shared with copies of the sprite, so the edit goes into a new
    // vector, which SetPixels then installs.
    auto pixels = std::make_shared<std::vector<uint8_t>>(*sprite->Pixels());
    for (int y = 0; y < 100; ++y) {
        for (int x = 50; x < 100; ++x) {
            // Rows of 100 pixels, 4 bytes each: pixel (50, 0) starts at byte 200. Only red and
            // blue are changed; green is already 0 and alpha stays opaque.
            uint8_t* p = pixels->data() + (y * 100 + x) * 4;
            p[0] = 0;
            p[2] = 255;
        }
    }
    sprite->SetPixels(pixels);
    return sprite;
}

class WorldDraw : public RenderTest {
protected:
    // Returns the live component, so a test can still change its flips, colour or order before the
    // frame is drawn.
    SpriteRenderer& Place(std::shared_ptr<Sprite> sprite, Vector3 position,
                          Transform* parent = nullptr) {
        GameObject& go = GameObject::Create("sprite", parent);
        go.transform().SetPosition(position);
        SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
        r.sprite = std::move(sprite);
        return r;
    }
};

TEST_F(WorldDraw, SpriteCentredOnItsPositionThroughTheCamera) {
    Place(RenderResources::SolidSprite("red", 100, 100, Color::red()), {2, 1, 0});
    renderer->DrawFrame();
    // (2, 1) world -> (960 + 2 * 108, 540 + 108); one unit square = 108 pixels.
    EXPECT_PRED2(Near, PixelAt(1176, 648), RED);
    // The square reaches 54 pixels each way from (1176, 648), so it spans 1122 to 1230 and 594 to
    // 702. The red probes lie two pixels inside its corners and the black ones three pixels
    // outside its edges.
    EXPECT_PRED2(Near, PixelAt(1124, 596), RED);
    EXPECT_PRED2(Near, PixelAt(1228, 700), RED);
    EXPECT_PRED2(Near, PixelAt(1119, 648), BLACK);
    EXPECT_PRED2(Near, PixelAt(1233, 648), BLACK);
    EXPECT_PRED2(Near, PixelAt(1176, 705), BLACK);
    EXPECT_EQ(renderer->stats().sprites, 1);
}

TEST_F(WorldDraw, PivotAtLowerLeftPutsTheSpriteUpAndRightOfItsPosition) {
    auto sprite = RenderResources::SolidSprite("red", 100, 100, Color::red());
    // With the pivot in the corner, the sprite spans 960 to 1068 and 540 to 648, instead of 54
    // pixels to each side of the centre.
    sprite->pivot = {0, 0};
    Place(sprite, {0, 0, 0});
    renderer->DrawFrame();
    EXPECT_PRED2(Near, PixelAt(963, 543), RED);
    EXPECT_PRED2(Near, PixelAt(1065, 645), RED);
    EXPECT_PRED2(Near, PixelAt(956, 560), BLACK);
    EXPECT_PRED2(Near, PixelAt(1000, 536), BLACK);
}

TEST_F(WorldDraw, BoundsCoverWhereAFlippedSpriteIsDrawn) {
    // 100x100 pixels at 100 per unit with the pivot at the lower left: flips mirror the
    // picture about the pivot, so the bounds move to the other side of the position.
    struct Case {
        bool flipX, flipY;
        Rect expected;
    };
    // Each Rect is x, y, width, height. Unflipped, the sprite covers x from 2 to 3; flipX mirrors
    // that about the pivot at 2, giving 1 to 2. flipY does the same to y about 1.
    const Case cases[] = {{false, false, {2, 1, 1, 1}},
                          {true, false, {1, 1, 1, 1}},
                          {false, true, {2, 0, 1, 1}},
                          {true, true, {1, 0, 1, 1}}};
    auto sprite = RenderResources::SolidSprite("red", 100, 100, Color::red());
    sprite->pivot = {0, 0};
    SpriteRenderer& r = Place(sprite, {2, 1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        r.flipX = c.flipX;
        r.flipY = c.flipY;
        // No frame is drawn in this test: bounds() has to follow the flags as they stand when it
        // is called.
        const Rect b = r.bounds();
        EXPECT_NEAR(b.xMin(), c.expected.xMin(), 1e-5f);
        EXPECT_NEAR(b.yMin(), c.expected.yMin(), 1e-5f);
        EXPECT_NEAR(b.width, 1, 1e-5f);
        EXPECT_NEAR(b.height, 1, 1e-5f);
    }
}

TEST_F(WorldDraw, CameraMovesTheWorldTheOtherWay) {
    // From a camera at (-2, -1) the origin lies at (2, 1), so the sprite lands on the same pixel
    // as in the centring test, 1176, 648.
    camera->transform().SetPosition({-2, -1, -10});
    Place(RenderResources::SolidSprite("red", 100, 100, Color::red()), {0, 0, 0});
    renderer->DrawFrame();
    EXPECT_PRED2(Near, PixelAt(1176, 648), RED);
    EXPECT_PRED2(Near, PixelAt(960, 540), BLACK);
}

struct MirrorCase {
    const char* name;
    float yAngle;
    bool flipX;
    Rgba left;  // what shows on the left half
};

// WorldDraw already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class WorldMirror : public WorldDraw, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(WorldMirror, FacingAndFlipXMirrorThePictureAboutItsPivot) {
    const MirrorCase& c = GetParam();
    SpriteRenderer& r = Place(HalfAndHalf(), {0, 0, 0});
    r.flipX = c.flipX;
    // A half turn about the vertical axis shows the picture from behind, which mirrors it left to
    // right.
    r.transform().SetLocalEulerAngles({0, c.yAngle, 0});
    renderer->DrawFrame();
    EXPECT_PRED2(Near, PixelAt(960 - 30, 540), c.left);
    // The right half must show the other colour: a red value of 255 on the left means red there,
    // hence blue here.
    EXPECT_PRED2(Near, PixelAt(960 + 30, 540), c.left.r == 255 ? BLUE : RED);
    EXPECT_PRED2(Near, PixelAt(960 - 60, 540), BLACK);  // the size is unchanged
}

// The two mirrors cancel each other, so the last case looks like the first. The names become part
// of the test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WorldMirror,
                         ::testing::Values(MirrorCase{"Plain", 0, false, RED},
                                           MirrorCase{"FacingLeft", 180, false, BLUE},
                                           MirrorCase{"FlipX", 0, true, BLUE},
                                           MirrorCase{"FacingLeftAndFlipX", 180, true, RED}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldDraw, RotationAndParentScaleTurnAndGrowTheSprite) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetLocalScale({2, 2, 1});
    // 200x50 pixels = 2 x 0.5 units, doubled by the parent, then turned a quarter.
    SpriteRenderer& r = Place(RenderResources::SolidSprite("bar", 200, 50, Color::red()), {0, 0, 0},
                              &parent.transform());
    r.transform().SetLocalEulerAngles({0, 0, 90});
    renderer->DrawFrame();
    // Doubling makes the bar 4 x 1 units and the turn stands it upright, so it reaches 4 * 108 / 2
    // = 216 pixels up and down: 200 is inside and 225 outside.
    EXPECT_PRED2(Near, PixelAt(960, 540 + 200), RED);  // 4 units tall now: up to 216 px
    EXPECT_PRED2(Near, PixelAt(960, 540 - 200), RED);
    EXPECT_PRED2(Near, PixelAt(960 + 100, 540), BLACK);  // only 1 unit wide: 54 px each side
    EXPECT_PRED2(Near, PixelAt(960, 540 + 225), BLACK);
}

TEST_F(WorldDraw, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    SpriteRenderer& red =
        Place(RenderResources::SolidSprite("red", 100, 100, Color::red()), {0, 0, 0});
    // Moved 0.2 units, or about 22 pixels, to the right, so the sprites overlap from about 928 to
    // 1014 and the probe at 975 hits both.
    SpriteRenderer& blue =
        Place(RenderResources::SolidSprite("blue", 100, 100, Color::Hex(0x0000FF)), {0.2f, 0, 0});
    // Blue was created last, so red can win at the probe only through its order.
    red.sortingOrder = 1;
    renderer->DrawFrame();
    EXPECT_PRED2(Near, PixelAt(975, 540), RED);
    red.sortingOrder = 0;
    blue.sortingOrder = 0;
    // With equal orders the depth decides, and blue, now the nearer one, covers red.
    red.transform().SetPosition({0, 0, 1});  // farther away: drawn first
    renderer->DrawFrame();
    EXPECT_PRED2(Near, PixelAt(975, 540), BLUE);
}

TEST_F(WorldDraw, ColourTintsAndItsAlphaBlendsOverTheBackground) {
    SpriteRenderer& r =
        Place(RenderResources::SolidSprite("white", 100, 100, Color::white()), {0, 0, 0});
    // The tint multiplies the white pixels into pure red, and half alpha over black gives 0.5 *
    // 255, about 128; the tolerance of 4 absorbs rounding.
    r.color = Color{1, 0, 0, 0.5f};
    renderer->DrawFrame();
    EXPECT_PRED3(NearWithin, PixelAt(960, 540), (Rgba{128, 0, 0, 255}), 4);
}

TEST_F(WorldDraw, SpritesOffTheViewAreCulledAndDisabledOnesSkipped) {
    // 50 units are 5400 pixels from the centre, while the view ends 960 pixels from it.
    Place(RenderResources::SolidSprite("far", 100, 100, Color::red()), {50, 0, 0});
    Place(RenderResources::SolidSprite("off", 100, 100, Color::red()), {0, 0, 0}).SetEnabled(false);
    renderer->DrawFrame();
    EXPECT_EQ(renderer->stats().sprites, 0);
    // Only the far sprite counts as culled; the disabled one is left out before the view test and
    // appears in neither number.
    EXPECT_EQ(renderer->stats().culled, 1);
    EXPECT_PRED2(Near, PixelAt(960, 540), BLACK);
}

std::shared_ptr<Tile> GreenTile() {
    auto tile = std::make_shared<Tile>();
    // 10 x 10 pixels would be a tenth of a unit as a plain sprite, so a filled cell in the tests
    // shows that the tile was stretched to it.
    tile->sprite = RenderResources::SolidSprite("green", 10, 10, Color::green());
    return tile;
}

TEST_F(WorldDraw, TilesFillTheirCellsAndOnlyVisibleCellsAreDrawn) {
    GameObject& go = GameObject::Create("Tilemap");
    Tilemap& map = go.AddComponent<Tilemap>();
    map.SetTile({0, 0, 0}, GreenTile());     // covers world 0..1 x 0..1
    map.SetTile({1000, 0, 0}, GreenTile());  // far off the view
    renderer->DrawFrame();
    // The cell spans 960 to 1068 and 540 to 648. The green probes sit three pixels inside opposite
    // corners, the black ones just past the right and lower edges.
    EXPECT_PRED2(Near, PixelAt(963, 543), (Rgba{0, 255, 0, 255}));
    EXPECT_PRED2(Near, PixelAt(1065, 645), (Rgba{0, 255, 0, 255}));
    EXPECT_PRED2(Near, PixelAt(1072, 600), BLACK);
    EXPECT_PRED2(Near, PixelAt(1000, 536), BLACK);
    // The tile at x = 1000 must not be counted, so the number of tiles follows the view and not
    // the size of the map.
    EXPECT_EQ(renderer->stats().tiles, 1);
}

TEST_F(WorldDraw, TilemapRendererOrderPutsALayerInFrontOfSprites) {
    GameObject& go = GameObject::Create("Tilemap");
    Tilemap& map = go.AddComponent<Tilemap>();
    map.SetTile({0, 0, 0}, GreenTile());
    // Opaque white multiplies every channel by one, so the tile must still come out plain green
    // below.
    map.SetColor({0, 0, 0}, Color{1, 1, 1, 1});
    SpriteRenderer& sprite =
        Place(RenderResources::SolidSprite("red", 100, 100, Color::red()), {0.5f, 0.5f, 0});
    // The map has no TilemapRenderer yet and is drawn all the same; an order of 1 puts the sprite
    // in front of it.
    sprite.sortingOrder = 1;
    renderer->DrawFrame();
    // This pixel is the centre of both the cell and the sprite, 54 pixels right of and above the
    // middle of the view, so the colour tells which one is on top.
    EXPECT_PRED2(Near, PixelAt(1014, 594), RED);
    // The order of 2 now beats the sprite's 1, and the next frame has to pick up the component
    // added since the last one.
    go.AddComponent<TilemapRenderer>().sortingOrder = 2;
    renderer->DrawFrame();
    EXPECT_PRED2(Near, PixelAt(1014, 594), (Rgba{0, 255, 0, 255}));
}

}  // namespace
