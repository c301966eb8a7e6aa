// DecorFigure: animators for the generated decoration figures (see DecorFigure.h).
#include "shell/DecorFigure.h"

#include <memory>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace {

// One animation of a figure. `state` names it on the Animator, while `prefix` finds it both in
// Animations.json and in the frame file names.
struct Clip {
    const char* state;   // animator state name
    const char* prefix;  // frame file prefix
    int frames;
    float framesPerSecond;
    bool loop;
};

// What the generator makes today; Animations.json overrides the counts and speeds.
std::vector<Clip> DefaultClips() {
    return {{"Idle", "idle", 4, 6, true},
            {"Run", "run", 6, 12, true},
            {"Attack", "attack", 5, 12, false},
            {"Jump", "jump", 5, 10, false}};
}

// What ReadSheet returns. It starts out complete with defaults, so any part the file leaves out is
// still usable.
struct Sheet {
    std::vector<Clip> clips = DefaultClips();
    Vector2 pivot{0.5f, 0.1f};  // 0..1 from the lower left
};

// Reads the folder's Animations.json over the defaults, value by value. A missing or unreadable
// file returns the defaults untouched, and animations in the file that have no entry in
// DefaultClips are ignored.
Sheet ReadSheet(const std::string& folder) {
    Sheet sheet;
    auto file = Resources::Load<TextAsset>(folder + "/Animations");
    if (!file) return sheet;
    auto doc = JsonDocument::Parse(file->text, folder + "/Animations.json");
    if (!doc) return sheet;
    const JsonView root = doc->Root();
    const double width =
        root.Find("frameWidth") ? root.Find("frameWidth")->AsNumber().value_or(0) : 0;
    const double height =
        root.Find("frameHeight") ? root.Find("frameHeight")->AsNumber().value_or(0) : 0;
    auto pivot = root.Find("pivot");
    // The frame size is needed to turn pixels into fractions, so without it the default pivot
    // stays. In a 64 x 64 frame, a pivot of [32, 56] becomes x = 32 / 64 = 0.5 and y = 1 - 56 / 64
    // = 0.125. The y axis flips because the sprite counts from the bottom. A value that is not a
    // number falls back to the middle of the bottom edge.
    if (pivot && pivot->Size() == 2 && width > 0 && height > 0) {
        // The file gives the pivot in pixels from the top left.
        sheet.pivot = {static_cast<float>(pivot->At(0).AsNumber().value_or(width / 2) / width),
                       static_cast<float>(1.0 - pivot->At(1).AsNumber().value_or(height) / height)};
    }
    auto animations = root.Find("animations");
    for (auto& clip : sheet.clips) {
        // Looked up by prefix, so the file's key is "idle" and not "Idle".
        auto entry = animations ? animations->Find(clip.prefix) : std::nullopt;
        if (!entry) continue;
        // A value of the wrong type keeps the default count, and the other two settings are
        // treated the same way.
        if (auto n = entry->Find("frames"))
            clip.frames = static_cast<int>(n->AsInt().value_or(clip.frames));
        if (auto f = entry->Find("framesPerSecond"))
            clip.framesPerSecond = static_cast<float>(f->AsNumber().value_or(clip.framesPerSecond));
        if (auto l = entry->Find("loop")) clip.loop = l->AsBool().value_or(clip.loop);
    }
    return sheet;
}

// Loads the frames numbered from 0, such as idle_0 to idle_3 for a count of 4. The result is all
// or nothing: one missing picture gives an empty list, so an animation never plays with gaps.
std::vector<std::shared_ptr<Sprite>> LoadFrames(const std::string& folder, const Clip& clip,
                                                Vector2 pivot) {
    std::vector<std::shared_ptr<Sprite>> frames;
    for (int i = 0; i < clip.frames; ++i) {
        auto sprite = Resources::Load<Sprite>(folder + "/" + clip.prefix + "_" + std::to_string(i));
        if (!sprite) return {};
        // The pivot is written to the loaded sprite itself, not to a copy.
        sprite->pivot = pivot;
        frames.push_back(sprite);
    }
    return frames;
}

}  // namespace

namespace DecorFigure {

Animator& AddAnimator(GameObject& object, const std::string& folder) {
    auto& animator = object.AddComponent<Animator>();
    const Sheet sheet = ReadSheet(folder);
    for (const Clip& clip : sheet.clips) {
        AnimatorState state;
        state.name = clip.state;
        // Six frames at 12 per second last 0.5 s. A speed of zero or less gives one second instead
        // of a division by zero. The length comes from the count and not from the loaded pictures,
        // so a state without art still keeps its time.
        state.length = clip.framesPerSecond > 0
                           ? static_cast<float>(clip.frames) / clip.framesPerSecond
                           : 1.0f;
        state.loop = clip.loop;
        state.frames = LoadFrames(folder, clip, sheet.pivot);
        animator.AddState(std::move(state));
    }
    // No transition below tests the "Idle" bool. Moving between the Idle and Run states depends on
    // "Run" alone.
    animator.AddBool("Idle", true);
    animator.AddBool("Run");
    animator.AddTrigger("Attack");
    animator.AddTrigger("Jump");
    // The empty source name ties this transition and the next to no particular state, so an attack
    // or a jump can start from Run as well as from Idle.
    animator.AddTransition({"", "Attack", {{AnimatorConditionMode::If, "Attack", 0}}, false, 1});
    animator.AddTransition({"", "Jump", {{AnimatorConditionMode::If, "Jump", 0}}, false, 1});
    animator.AddTransition({"Idle", "Run", {{AnimatorConditionMode::If, "Run", 0}}, false, 1});
    animator.AddTransition({"Run", "Idle", {{AnimatorConditionMode::IfNot, "Run", 0}}, false, 1});
    // There is no condition here, only the exit time of 1, so the state is left once it has played
    // through. A figure whose "Run" is still set passes through Idle and goes on to Run from
    // there.
    animator.AddTransition({"Attack", "Idle", {}, true, 1});
    animator.AddTransition({"Jump", "Idle", {}, true, 1});
    return animator;
}

Animator& AddWorldFigure(GameObject& object, const std::string& folder, int sortingOrder) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sortingOrder = sortingOrder;
    Animator& animator = AddAnimator(object, folder);
    // The first picture is set by hand because the callback is attached only after AddAnimator has
    // finished, and from then on it reports changes. The callback holds a Ref and tests it, so it
    // does nothing once the renderer is gone.
    renderer.sprite = animator.currentFrame();
    animator.onFrameChanged =
        [target = Ref<SpriteRenderer>(renderer)](const std::shared_ptr<Sprite>& frame) {
            if (target) target->sprite = frame;
        };
    return animator;
}

Animator& AddUiFigure(GameObject& object, const std::string& folder) {
    // An Image already on the object is reused, so its other settings stay as they were, apart
    // from preserveAspect and the sprite.
    Image* image = object.GetComponent<Image>();
    if (!image) image = &object.AddComponent<Image>();
    image->preserveAspect = true;
    Animator& animator = AddAnimator(object, folder);
    image->sprite = animator.currentFrame();
    animator.onFrameChanged = [target = Ref<Image>(image)](const std::shared_ptr<Sprite>& frame) {
        if (target) target->sprite = frame;
    };
    return animator;
}

}  // namespace DecorFigure
