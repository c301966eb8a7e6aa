// View: the shared pop-in and pop-out of panels (see View.h).
#include "shell/View.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusGroup.h"
#include "shell/AudioManager.h"

// Pops a panel in and out by tweening its scale and its group's alpha together. Show and Hide both
// call PrepareGroup first: it stops a running sequence and makes sure the CanvasGroup exists,
// which Animate dereferences without a check. The sequence then stays in activeSequences until its
// completion erases it, and isAnimating reads that entry.
CanvasGroup& View::PrepareGroup() {
    GameObject& panel = gameObject();
    CanvasGroup* group = panel.GetComponent<CanvasGroup>();
    if (!group) group = &panel.AddComponent<CanvasGroup>();
    auto it = activeSequences.find(panel.GetInstanceID());
    if (it != activeSequences.end()) {
        if (it->second) it->second->Kill();  // where it stands, without its completion
        activeSequences.erase(it);
    }
    return *group;
}

void View::EnsureFocus() {
    if (!GetComponent<FocusGroup>()) {
        auto& focus = gameObject().AddComponent<FocusGroup>();
        Ref<View> self = this;
        // The callback tests its Ref before use, and ignores the key during an animation, so
        // pressing it repeatedly does not restart the pop-out.
        focus.onBack = [self] {
            if (self && self->backCloses && !self->isAnimating()) self->Hide();
        };
    }
}

void View::Show() {
    EnsureFocus();
    CanvasGroup& group = PrepareGroup();
    gameObject().SetActive(true);
    // Show restarts from zero even when it interrupts a half-finished Hide, while Hide continues
    // from the scale and alpha the panel has at that moment.
    transform().SetLocalScale({0, 0, 0});
    group.alpha = 0;
    Animate({1, 1, 1}, 1, Ease::OutBack, false);
}

void View::Hide() {
    PrepareGroup();
    Animate({0, 0, 0}, 0, Ease::InBack, true);
}

void View::Animate(Vector3 scale, float alpha, Ease ease, bool deactivateAtEnd) {
    GameObject& panel = gameObject();
    CanvasGroup& group = *panel.GetComponent<CanvasGroup>();
    const uint64_t key = panel.GetInstanceID();
    Sequence& sequence = Tweens::Sequence(&panel);
    sequence.Append(Tweens::Scale(transform(), scale, ANIMATION_SECONDS).SetEase(ease));
    sequence.Join(Tweens::Float(
        &group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha,
        ANIMATION_SECONDS));
    // Deactivation belongs to the completion, so killing the sequence also cancels it.
    sequence.SetUpdate(UpdateMode::Unscaled).OnComplete([this, key, deactivateAtEnd] {
        if (deactivateAtEnd) gameObject().SetActive(false);
        activeSequences.erase(key);
    });
    activeSequences[key] = &sequence;
}

bool View::isAnimating() const {
    auto it = activeSequences.find(gameObject().GetInstanceID());
    return it != activeSequences.end() && it->second;
}

void View::OnButtonClick() {
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->buttonClick);
}
