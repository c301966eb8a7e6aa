// MessageManager: the toast bar's timing (see MessageManager.h).
#include "shell/MessageManager.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A toast is a chain in which each link starts the next: ShowMessage builds the pop-in, its
// completion starts HideRoutine, and after the wait that starts the fade-out, whose completion
// hides the bar. _popIn, _hideRoutine and _fadeOut hold one link each, so StopAnimations can cut
// the chain at whatever stage it has reached.
Tween& FadeTo(CanvasGroup& group, float alpha, float seconds) {
    return Tweens::Float(
        &group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha,
        seconds);
}

}  // namespace

void MessageManager::Show() {
    if (messageBar) messageBar->gameObject().SetActive(true);
}

void MessageManager::Hide() {
    if (messageBar) messageBar->gameObject().SetActive(false);
}

std::string MessageManager::CurrentText() const {
    // A bar that is active itself but sits under an inactive parent also counts as hidden.
    if (!messageBar || !message || !messageBar->gameObject().activeInHierarchy()) return "";
    return message->text;
}

void MessageManager::StopAnimations() {
    if (_hideRoutine) StopCoroutine(_hideRoutine);
    _hideRoutine = {};
    if (_popIn) _popIn->Kill();
    if (_fadeOut) _fadeOut->Kill();
}

void ShowToast(const std::string& text) {
    if (MessageManager* toast = MessageManager::Find()) toast->ShowMessage(text);
}

void MessageManager::ShowMessage(const std::string& msg) {
    // Announced before the checks, so listeners hear a request even when the bar is not wired.
    onMessageRequested.Invoke(msg);
    if (!messageBar || !message || !messageBarCanvasGroup) return;
    if (msg == message->text) return;
    Transform& bar = messageBar->transform();
    messageBarCanvasGroup->alpha = 0;
    bar.SetLocalScale({0, 0, 0});
    Show();
    // Has to run before the new sequence is stored in _popIn, or it would kill that one.
    StopAnimations();
    message->text = msg;
    Sequence& popIn = Tweens::Sequence(&messageBar->gameObject());
    popIn.Append(Tweens::Scale(bar, Vector3{1, 1, 1}, POP_SECONDS).SetEase(Ease::OutElastic));
    // Runs beside the scaling, so the sequence lasts 0.5 s, not 0.8 s; a full toast takes 0.5 + 2
    // + 0.15 = 2.65 s.
    popIn.Join(FadeTo(*messageBarCanvasGroup, 1, FADE_IN_SECONDS));
    popIn.SetUpdate(UpdateMode::Unscaled).OnComplete([this] {
        _hideRoutine = StartCoroutine(HideRoutine());
    });
    _popIn = &popIn;
}

Routine MessageManager::HideRoutine() {
    co_await WaitForSecondsRealtime(WAIT_SECONDS);
    _hideRoutine = {};  // from the start of the fade-out nothing is pending
    if (!messageBarCanvasGroup) co_return;
    Tween& fade =
        FadeTo(*messageBarCanvasGroup, 0, FADE_OUT_SECONDS).SetUpdate(UpdateMode::Unscaled);
    fade.OnComplete([this] {
        Hide();
        if (message) message->text.clear();
    });
    _fadeOut = &fade;
}
