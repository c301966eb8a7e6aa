// ShellFigures: parametric round figures posed frame by frame (see ShellFigures.h).
//
// A figure is drawn from a style (colours, what grows on its head, what it swings) and a
// pose (body offset and squash, lean, feet, tool angle, eyes). Every frame is 288x256 and
// faces right; the feet's rest point (124, 236) is the pivot, so a flipped figure turns
// about its feet. Jumps are drawn into the frames (the body leaves the ground line).
#include "ShellFigures.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "Look.h"
#include "Output.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int FRAME_W = 288;
constexpr int FRAME_H = 256;
// The shadow, feet and body are all placed from GROUND_Y and CENTRE_X, and WriteFigure exports the
// same pair as the pivot, so drawing and pivot move together.
constexpr float GROUND_Y = 236.0f;
constexpr float CENTRE_X = 124.0f;

// DrawCrown and DrawTool switch on these without a default, so a new value draws nothing special
// until it gets a case there.
enum class Crown { Ears, Antenna, Sprout };
enum class Tool { Wand, Hammer, Sword };

// GenerateShellFigures fills this by position, so the order of the fields matters.
struct Style {
    // Becomes the folder name of the figure's pictures.
    std::string name;
    Rgba body;
    Rgba belly;
    Rgba accent;
    Crown crown;
    Tool tool;
    float rx;  // body half-width, pixels
    float ry;  // body half-height, pixels
};

// The defaults describe a figure standing at rest, and the pose builders set only what differs.
struct Pose {
    float x = 0.0f;  // body offset from rest, pixels (negative y is up)
    // Moves the body but not the feet, which have their own offsets; a jump must lift both.
    float y = 0.0f;
    float stretchX = 1.0f;
    float stretchY = 1.0f;
    float lean = 0.0f;  // radians, positive leans forward
    Point frontFoot;    // offsets from the feet's rest places, pixels
    Point backFoot;
    float toolAngle = -1.1f;  // radians on screen: 0 points forward, negative is up
    bool eyesClosed = false;
    bool mouthOpen = false;
    // swooshFrom must be the smaller angle, because Arc sweeps upward from its start.
    float swooshFrom = 0.0f;  // a swing trail from angle to angle when they differ
    float swooshTo = 0.0f;
    // Scales both the size and the darkness of the ground shadow.
    float shadowScale = 1.0f;
};

/// Maps points given in the body's own frame (-1..1 across each axis) onto the canvas.
class BodyFrame {
public:
    // The bottom is fixed first and the centre follows from it, so squashing lowers the head and
    // leaves the base in place: with ry = 56 and stretchY = 0.84, the half-height is 47.04, the
    // bottom stays at 226 and the centre drops to about 179. The pose is kept by reference and
    // must outlive the frame.
    BodyFrame(const Style& style, const Pose& pose) : _pose(pose) {
        _rx = style.rx * pose.stretchX;
        _ry = style.ry * pose.stretchY;
        _bottom = {CENTRE_X + pose.x, GROUND_Y - 10.0f + pose.y};
        _centre = {_bottom.x, _bottom.y - _ry};
    }
    // Turns the point about the body's bottom by the lean, so the face, crown and shoulder follow
    // the body. (0, -1) is the top of the head, and a positive lean carries it to the right.
    Point At(float u, float v) const {
        const float x = _centre.x + u * _rx - _bottom.x;
        const float y = _centre.y + v * _ry - _bottom.y;
        const float c = std::cos(_pose.lean);
        const float s = std::sin(_pose.lean);
        return {_bottom.x + x * c - y * s, _bottom.y + x * s + y * c};
    }
    // Must turn about the same point as At, or the features would slide off a leaning body.
    Shape Body() const {
        return Ellipse(_centre.x, _centre.y, _rx, _ry).Rotated(_pose.lean, _bottom);
    }
    // The geometric mean of both stretches, so an opposed squash and stretch nearly cancel: 1.12
    // and 0.84 give about 0.97.
    float Scale() const { return std::sqrt(_pose.stretchX * _pose.stretchY); }
    // Top and Bottom ignore the lean; they only set the range of the body's gradient.
    float Top() const { return _centre.y - _ry; }
    float Bottom() const { return _bottom.y; }

private:
    const Pose& _pose;
    float _rx;
    float _ry;
    Point _bottom;
    Point _centre;
};

/// Fills a shape with an ink outline around it.
void Inked(Canvas& canvas, const Shape& shape, const Paint& paint, float outline = 4.0f) {
    // The ink goes down first as a larger copy, so the outline lies wholly outside the shape and
    // the paint keeps its full size.
    canvas.Fill(shape.Grown(outline), look::INK);
    canvas.Fill(shape, paint);
}

// Runs before the body is painted, so the body covers the roots. Only the base point follows the
// lean; the parts above it keep their own tilt.
void DrawCrown(Canvas& canvas, const Style& style, const BodyFrame& frame) {
    switch (style.crown) {
        case Crown::Ears:
            for (const auto& [u, tilt] : {std::pair{-0.45f, -0.35f}, std::pair{0.15f, 0.25f}}) {
                const Point base = frame.At(u, -0.82f);
                // The ellipse reaches 26 down from a centre 20 above the base, so 6 pixels dip
                // below the base and leave no gap at the head.
                const Shape ear = Ellipse(base.x, base.y - 20, 14, 26).Rotated(tilt, base);
                Inked(canvas, ear, style.body, 3.5f);
                canvas.Fill(Ellipse(base.x, base.y - 18, 6, 15).Rotated(tilt, base), style.accent);
            }
            break;
        case Crown::Antenna: {
            const Point base = frame.At(0.15f, -0.9f);
            const Point tip{base.x + 14, base.y - 40};
            // An 11-pixel ink line under a 4-pixel coloured one leaves 3.5 on each side, matching
            // the outline of the ball on the tip.
            canvas.Fill(Line(base, tip, 11), look::INK);
            canvas.Fill(Line(base, tip, 4), Shade(style.body, -0.3f));
            Inked(canvas, Circle(tip.x, tip.y, 10), style.accent, 3.5f);
            canvas.Fill(Circle(tip.x - 3, tip.y - 3, 3), Hex(0xFFFFFF, 0.8f));
            break;
        }
        case Crown::Sprout: {
            const Point base = frame.At(0.05f, -0.92f);
            const Point top{base.x + 2, base.y - 22};
            canvas.Fill(Line(base, top, 11), look::INK);
            canvas.Fill(Line(base, top, 4), style.accent);
            // Both leaves turn about the top of the stem, in opposite directions, which lifts
            // their outer ends.
            const Shape left = Ellipse(top.x - 16, top.y - 4, 17, 8).Rotated(0.45f, top);
            const Shape right = Ellipse(top.x + 16, top.y - 6, 19, 9).Rotated(-0.5f, top);
            Inked(canvas, left, style.accent, 3.5f);
            Inked(canvas, right, style.accent, 3.5f);
            canvas.Fill(Line({top.x + 4, top.y - 5}, {top.x + 28, top.y - 12}, 2.5f),
                        Shade(style.accent, -0.3f));
            break;
        }
    }
}

// The foot is placed from the ground and not through BodyFrame, so squash and lean leave it alone.
void DrawFoot(Canvas& canvas, const Style& style, Point rest, Point offset) {
    const Shape foot = Ellipse(rest.x + offset.x, rest.y + offset.y, 19, 11);
    Inked(canvas, foot, Shade(style.body, -0.12f), 3.5f);
}

void DrawEye(Canvas& canvas, Point at, float rx, float ry, bool closed) {
    if (closed) {
        // Screen y points down, so angles from 0.15 to 0.85 pi trace the lower part of a circle: a
        // closed lid that curves downward.
        canvas.Fill(Arc(at.x, at.y - 4, rx * 0.75f, 4.5f, PI * 0.15f, PI * 0.85f), look::INK);
        return;
    }
    Inked(canvas, Ellipse(at.x, at.y, rx, ry), Hex(0xFFFFFF), 3.0f);
    // The pupil is shifted forward to look where the figure faces. It reaches 0.3 + 0.58 = 0.88 of
    // rx, so it stays within the white.
    canvas.Fill(Ellipse(at.x + rx * 0.3f, at.y + 1, rx * 0.58f, ry * 0.62f), look::INK);
    canvas.Fill(Circle(at.x + rx * 0.12f, at.y - ry * 0.28f, rx * 0.26f), Hex(0xFFFFFF));
    canvas.Fill(Circle(at.x + rx * 0.55f, at.y + ry * 0.25f, rx * 0.12f), Hex(0xFFFFFF, 0.8f));
}

// Eye sizes follow the body's scale, while the cheeks and mouth keep fixed sizes and only their
// positions move. The eye further forward is the larger one.
void DrawFace(Canvas& canvas, const Pose& pose, const BodyFrame& frame) {
    const float s = frame.Scale();
    DrawEye(canvas, frame.At(0.12f, -0.18f), 12 * s, 17 * s, pose.eyesClosed);
    DrawEye(canvas, frame.At(0.58f, -0.2f), 15 * s, 20 * s, pose.eyesClosed);
    const Rgba blush = Hex(0xFF6F91, 0.45f);
    const Point cheekFar = frame.At(0.0f, 0.2f);
    const Point cheekNear = frame.At(0.78f, 0.16f);
    canvas.Fill(Ellipse(cheekFar.x, cheekFar.y, 8, 5), blush);
    canvas.Fill(Ellipse(cheekNear.x, cheekNear.y, 10, 6), blush);
    const Point mouth = frame.At(0.42f, 0.22f);
    if (pose.mouthOpen) {
        Inked(canvas, Ellipse(mouth.x, mouth.y + 2, 7, 6), Hex(0xFF6F7F), 3.0f);
    } else {
        canvas.Fill(Arc(mouth.x, mouth.y - 4, 7, 3.5f, PI * 0.2f, PI * 0.8f), look::INK);
    }
}

// A negative distance steps backwards, which DrawTool uses for the grip behind the hand and for
// the far side of the blade.
Point Along(Point from, float angle, float distance) {
    return {from.x + std::cos(angle) * distance, from.y + std::sin(angle) * distance};
}

void DrawTool(Canvas& canvas, const Style& style, Point hand, float angle) {
    const Rgba wood = Hex(0xA8703A);
    const Point grip = Along(hand, angle, -10);
    // The sword's handle ends at 18 because its blade starts at 16; the other tools need a shaft
    // of 40 to reach their heads.
    const Point end = Along(hand, angle, style.tool == Tool::Sword ? 18 : 40);
    canvas.Fill(Line(grip, end, 13), look::INK);
    canvas.Fill(Line(grip, end, 6), wood);
    switch (style.tool) {
        case Tool::Wand: {
            const Point head = Along(hand, angle, 50);
            // An unturned star has a tip pointing up, at -PI / 2, so the added quarter turn aims
            // that tip along the tool.
            Inked(canvas, Star(head.x, head.y, 19, 9, 5).Rotated(angle + PI / 2, head), look::MONEY,
                  3.5f);
            canvas.Fill(Circle(head.x - 3, head.y - 3, 3.5f), Hex(0xFFFFFF, 0.8f));
            break;
        }
        case Tool::Hammer: {
            const Point head = Along(hand, angle, 46);
            // Sized for a tool pointing right: 26 along the handle and 42 across it. Turning it by
            // the tool's angle keeps the head square to the handle.
            const Shape block =
                RoundedRect(head.x - 13, head.y - 21, 26, 42, 8).Rotated(angle, head);
            Inked(canvas, block, Hex(0x9AA3B5), 3.5f);
            canvas.Fill(RoundedRect(head.x - 8, head.y - 16, 7, 32, 3.5f).Rotated(angle, head),
                        Hex(0xFFFFFF, 0.45f));
            break;
        }
        case Tool::Sword: {
            const Point base = Along(hand, angle, 16);
            const Point tip = Along(hand, angle, 70);
            const float side = angle + PI / 2;
            const Point l = Along(base, side, 9);
            const Point r = Along(base, side, -9);
            // The blade keeps its 18-pixel width for 36 pixels beyond its base, from 16 to 52
            // along the tool, then tapers to the tip at 70.
            const Point ml = Along(Along(base, angle, 36), side, 9);
            const Point mr = Along(Along(base, angle, 36), side, -9);
            Inked(canvas, Polygon({l, ml, tip, mr, r}), Hex(0xE4EEFF), 3.5f);
            canvas.Fill(Line(Along(base, angle, 6), Along(base, angle, 44), 3),
                        Hex(0xFFFFFF, 0.8f));
            // The guard is drawn last so it covers the join between handle and blade.
            Inked(canvas, Line(Along(base, side, 16), Along(base, side, -16), 7), style.accent,
                  3.0f);
            break;
        }
    }
}

/// A tool raised backwards goes behind the body so it never crosses the face.
bool ToolBehind(const Pose& pose) {
    // Straight up is about -1.57, so the limit lies a little behind vertical. Only the first two
    // attack poses, at -2.2 and -2.5, pass it; an angle near the limit in a new pose would decide
    // which side of the body the arm is on.
    return pose.toolAngle < -1.75f;
}

void DrawArmAndTool(Canvas& canvas, const Style& style, const Pose& pose, const BodyFrame& frame) {
    // A raised tool is held from behind the head, a lowered one from the body's front.
    const bool behind = ToolBehind(pose);
    const Point shoulder = behind ? frame.At(-0.1f, -0.2f) : frame.At(0.72f, 0.3f);
    // Equal angles, the default, mean no trail. The trail is centred on the shoulder and drawn
    // before the tool, so the tool stays on top of it.
    if (pose.swooshFrom != pose.swooshTo) {
        canvas.Fill(Arc(shoulder.x, shoulder.y, 74, 16, pose.swooshFrom, pose.swooshTo),
                    Hex(0xFFFFFF, 0.55f));
    }
    const Point hand = Along(shoulder, pose.toolAngle, behind ? 34.0f : 18.0f);
    DrawTool(canvas, style, hand, pose.toolAngle);
    // Drawn after the tool, so the hand appears to close around the handle.
    Inked(canvas, Circle(hand.x, hand.y, 11), Shade(style.body, 0.1f), 3.5f);
}

// Painted from back to front, so the order of the calls is what hides one part behind another:
// back foot and crown under the body, front foot over it.
void DrawFigure(Canvas& canvas, const Style& style, const Pose& pose) {
    const BodyFrame frame(style, pose);
    // The shadow ignores the body's offset and stays on the ground line, which is what makes a
    // lifted body look airborne.
    canvas.Fill(Ellipse(CENTRE_X, GROUND_Y + 2, 58 * pose.shadowScale, 8 * pose.shadowScale),
                Hex(0x000000, 0.2f * pose.shadowScale));
    const Point backRest{CENTRE_X - 24, GROUND_Y - 8};
    const Point frontRest{CENTRE_X + 22, GROUND_Y - 8};
    DrawFoot(canvas, style, backRest, pose.backFoot);
    DrawCrown(canvas, style, frame);
    // This call and the one at the end test the same condition, so the arm is drawn exactly once,
    // either under the body or over everything.
    if (ToolBehind(pose)) DrawArmAndTool(canvas, style, pose, frame);
    const Shape body = frame.Body();
    canvas.Fill(body.Grown(4), look::INK);
    canvas.Fill(body, Paint::Vertical(frame.Top(), frame.Bottom(), Shade(style.body, 0.22f),
                                      Shade(style.body, -0.08f)));
    const Point bellyAt = frame.At(0.28f, 0.42f);
    // The belly is clipped to the body shrunk by 3 pixels, which keeps it off the ink outline
    // however the body leans or squashes. Its size comes from the style alone and doesn't stretch
    // with the pose.
    canvas.Fill(Intersect(Ellipse(bellyAt.x, bellyAt.y, style.rx * 0.55f, style.ry * 0.45f),
                          body.Grown(-3)),
                style.belly);
    const Point shine = frame.At(-0.35f, -0.55f);
    canvas.Fill(Ellipse(shine.x, shine.y, 14, 8).Rotated(-0.5f, shine), Hex(0xFFFFFF, 0.45f));
    DrawFace(canvas, pose, frame);
    DrawFoot(canvas, style, frontRest, pose.frontFoot);

    if (!ToolBehind(pose)) DrawArmAndTool(canvas, style, pose, frame);
}

// ---- Animations -------------------------------------------------------------------------

std::vector<Pose> IdlePoses() {
    std::vector<Pose> poses(4);
    // The last value leads back to the first, so the loop has no jump. Height and width change in
    // opposite directions: at full breath they are 0.95 and 1.04.
    const float breath[4] = {0.0f, 0.5f, 1.0f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        poses[i].stretchY = 1.0f - 0.05f * breath[i];
        poses[i].stretchX = 1.0f + 0.04f * breath[i];
        poses[i].toolAngle = -1.1f + 0.08f * breath[i];
    }
    // One blink per loop, on the lowest frame; at 6 frames per second the loop lasts two thirds of
    // a second.
    poses[2].eyesClosed = true;
    return poses;
}

std::vector<Pose> RunPoses() {
    std::vector<Pose> poses(6);
    for (int i = 0; i < 6; ++i) {
        // Dividing by the frame count leaves out the repeat of phase zero, so frame 5 runs
        // smoothly into frame 0.
        const float phase = 2.0f * PI * static_cast<float>(i) / 6.0f;
        Pose& p = poses[i];
        // The absolute sine gives two hops per cycle, one for each foot. Negative is up.
        p.y = -std::abs(std::sin(phase)) * 10.0f;
        p.lean = 0.12f;
        p.stretchY = 1.0f + 0.03f * std::cos(2.0f * phase);
        p.stretchX = 1.0f - 0.03f * std::cos(2.0f * phase);
        // The feet are half a turn apart, and the max keeps each on the ground for the half cycle
        // when it isn't lifted. In frame 1, at 60 degrees, the front foot is 8 ahead and about
        // 10.4 up, while the back foot is 8 behind and down.
        p.frontFoot = {std::cos(phase) * 16.0f, -std::max(0.0f, std::sin(phase)) * 12.0f};
        p.backFoot = {-std::cos(phase) * 16.0f, -std::max(0.0f, -std::sin(phase)) * 12.0f};
        p.toolAngle = -0.8f + 0.25f * std::sin(phase);
        p.shadowScale = 1.0f - 0.08f * std::abs(std::sin(phase));
    }
    return poses;
}

std::vector<Pose> AttackPoses() {
    std::vector<Pose> poses(5);
    // Frames 0 and 1 wind up, 2 strikes, 3 follows through and 4 returns towards rest. Both
    // wind-up angles put the arm behind the body; from frame 2 on it is in front.
    poses[0].toolAngle = -2.2f;
    poses[0].lean = -0.08f;
    poses[0].stretchX = 1.04f;
    poses[0].stretchY = 0.96f;
    poses[1].toolAngle = -2.5f;
    poses[1].lean = -0.14f;
    poses[1].mouthOpen = true;
    poses[2].toolAngle = 0.1f;
    poses[2].lean = 0.16f;
    poses[2].x = 6.0f;
    poses[2].frontFoot = {8.0f, 0.0f};
    // The trail covers the sweep from near the wind-up angle of -2.5 to just short of the tool's
    // new angle of 0.1. Only this frame has one.
    poses[2].swooshFrom = -2.4f;
    poses[2].swooshTo = 0.05f;
    poses[2].mouthOpen = true;
    poses[3].toolAngle = 0.45f;
    poses[3].lean = 0.12f;
    poses[3].x = 6.0f;
    poses[3].frontFoot = {8.0f, 0.0f};
    poses[3].mouthOpen = true;
    poses[4].toolAngle = -0.6f;
    poses[4].lean = 0.03f;
    poses[4].x = 2.0f;
    return poses;
}

std::vector<Pose> JumpPoses() {
    // One row per frame: body height, the two stretches, foot height, tool angle and shadow scale.
    struct Key {
        float y, sx, sy, feet, tool, shadow;
    };
    // Crouch, rise, peak, fall and landing. At the peak the top of Pebble's antenna, outline
    // included, is about 10 pixels below the frame's upper edge, so a much higher jump would be
    // cut off.
    const Key keys[5] = {{0, 1.12f, 0.84f, 0, -1.1f, 1.0f},
                         {-34, 0.9f, 1.14f, -26, -1.25f, 0.8f},
                         {-52, 1.0f, 1.0f, -44, -1.35f, 0.6f},
                         {-36, 0.94f, 1.08f, -30, -1.15f, 0.75f},
                         {0, 1.1f, 0.88f, 0, -0.9f, 1.0f}};
    std::vector<Pose> poses;
    for (const Key& k : keys) {
        Pose p;
        p.y = k.y;
        p.stretchX = k.sx;
        p.stretchY = k.sy;
        p.frontFoot = {4.0f, k.feet};
        // In the air the back foot hangs 4 pixels lower than the front one, so -26 becomes -22; on
        // the ground both stay at 0.
        p.backFoot = {-2.0f, k.feet + (k.feet < 0 ? 4.0f : 0.0f)};
        p.toolAngle = k.tool;
        p.shadowScale = k.shadow;
        // Only the peak, at -52, passes this limit.
        p.mouthOpen = k.y < -45;
        poses.push_back(p);
    }
    return poses;
}

struct Animation {
    // Used both in the picture names and as the key in Animations.json, so the two always match.
    const char* name;
    std::vector<Pose> poses;
    int framesPerSecond;
    bool loop;
};

void WriteFigure(Output& output, const Style& style) {
    const std::vector<Animation> animations = {{"idle", IdlePoses(), 6, true},
                                               {"run", RunPoses(), 12, true},
                                               {"attack", AttackPoses(), 12, false},
                                               {"jump", JumpPoses(), 10, false}};
    const std::string folder = "Shell/Deco/" + style.name + "/";
    // The ordered type keeps keys in the order they are added, which keeps the written file's
    // layout stable. The pivot's two plain numbers become a JSON array, while the pairs that start
    // with a string become object members.
    nlohmann::ordered_json info = {{"frameWidth", FRAME_W},
                                   {"frameHeight", FRAME_H},
                                   {"pivot", {CENTRE_X, GROUND_Y}},
                                   {"facing", "right"}};
    for (const Animation& animation : animations) {
        for (size_t i = 0; i < animation.poses.size(); ++i) {
            // Each frame gets a new canvas, so nothing from the previous pose shows through.
            Canvas canvas(FRAME_W, FRAME_H);
            DrawFigure(canvas, style, animation.poses[i]);
            // Frames count from 0, as in idle_0 to idle_3. Each figure writes 20 pictures in all.
            output.Image(folder + animation.name + "_" + std::to_string(i), canvas);
        }
        // The frame count is taken from the pose list, so adding a pose updates the file without
        // another edit.
        info["animations"][animation.name] = {{"frames", animation.poses.size()},
                                              {"framesPerSecond", animation.framesPerSecond},
                                              {"loop", animation.loop}};
    }
    output.Text(folder + "Animations.json", info.dump(2) + "\n");
}

}  // namespace

void GenerateShellFigures(Output& output) {
    // The last two numbers in each row are the body's half-width and half-height. The crown, face
    // and shoulder are placed as fractions of them, so they follow a change in build, but the
    // feet, tools and crown parts keep fixed pixel sizes.
    const Style styles[] = {
        {"Mochi", Hex(0xFF9EB5), Hex(0xFFE6EC), Hex(0xFF6F91), Crown::Ears, Tool::Wand, 62, 56},
        {"Pebble", Hex(0x6EC6FF), Hex(0xE4F5FF), Hex(0xFFD24A), Crown::Antenna, Tool::Hammer, 60,
         58},
        {"Sprout", Hex(0x8EDB6A), Hex(0xF0FBE6), Hex(0x4CAF50), Crown::Sprout, Tool::Sword, 64, 54},
    };
    for (const Style& style : styles)
        WriteFigure(output, style);
}
