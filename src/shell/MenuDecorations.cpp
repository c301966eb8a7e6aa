// MenuDecorations: wandering and hopping interface figures (see MenuDecorations.h).
#include "shell/MenuDecorations.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "shell/DecorFigure.h"
#include "shell/Jumper.h"
#include "shell/WanderAI.h"

namespace {

// A figure whose pivot sits at its feet, so the depth scale keeps it standing on the ground.
GameObject& Figure(Transform& parent, const std::string& name, const std::string& folder,
                   Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& figure = UI::Create(name, &parent);
    // Equal anchors pin the figure to one point of the parent, so its size does not stretch. For a
    // height of 150 the pivot lies 12 units above the lower edge.
    UI::RectOf(figure)->Set(anchor, anchor, {0.5f, MenuDecorations::FOOT_HEIGHT}, position, size);
    DecorFigure::AddUiFigure(figure, folder);
    // Must follow AddUiFigure, as the Image has to exist by now.
    figure.GetComponent<Image>()->raycastTarget = false;
    return figure;
}

}  // namespace

namespace MenuDecorations {

WanderAI& AddUiWanderer(Transform& stage, const std::string& name, const std::string& folder,
                        Vector2 size, Vector2 range) {
    GameObject& figure = Figure(stage, name, folder, {0.5f, 0.5f}, {0, 0}, size);
    auto& wander = figure.AddComponent<WanderAI>();
    // The range is mirrored around the stage's centre: (200, 40) allows x from -200 to 200 and y
    // from -40 to 40.
    wander.xRange = {-range.x, range.x};
    wander.yRange = {-range.y, range.y};
    return wander;
}

Jumper& AddHopper(Transform& lane, const std::string& name, const std::string& folder,
                  Vector2 size) {
    GameObject& figure = Figure(lane, name, folder, {0.5f, 0}, {0, 0}, size);
    auto& jumper = figure.AddComponent<Jumper>();
    WireJumps(*figure.GetComponent<Animator>(), jumper);
    return jumper;
}

// Each call appends another pair of events, so wire a given animator once.
void WireJumps(Animator& animator, Jumper& jumper) {
    AnimatorState* jump = animator.FindState("Jump");
    if (!jump) return;
    // The events live in the animator's state and may outlast the jumper, hence a Ref that is
    // tested before each call.
    Ref<Jumper> hopper = &jumper;
    jump->events.push_back({0.0f, [hopper] {
                                if (hopper) hopper->StartJump();
                            }});
    // Stopping at 95% keeps the event inside the clip: a 0.6 s jump ends its slide at 0.57 s.
    jump->events.push_back({jump->length * 0.95f, [hopper] {
                                if (hopper) hopper->StopJump();
                            }});
}

}  // namespace MenuDecorations
