// MessageManager: the one toast bar — pops in, stays 2 s, fades out — shared by every scene.
//
// ShowMessage ignores the text the bar shows now (so a repeated refusal neither flickers nor
// lengthens its time). Otherwise it pops the bar in from scale 0 with the elastic ease (0.5 s,
// the alpha rising over 0.3 s), waits 2 s and fades out in 0.15 s, then clears the text, so the
// same text may show again later. All of it runs in real time. A new text stops the pending
// wait and the running animations of the bar, so nothing earlier hides or shrinks it.
//
// Games show a toast with ShowToast(text), which does nothing where the shell has no bar (a
// bare test scene). Every request is also announced on onMessageRequested, repeats included.
//
// Depends on: engine Singleton and routines, ui (Image, Text, CanvasGroup, Event), tween.
#pragma once

#include <string>

#include "platform/engine/Singleton.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Event.h"

class Image;
class Text;
class CanvasGroup;

class MessageManager : public Singleton<MessageManager> {
public:
    Ref<Image> messageBar;                   // the bar's background; shown and hidden as a whole
    Ref<CanvasGroup> messageBarCanvasGroup;  // the bar's fade
    Ref<Text> message;                       // the bar's text

    static constexpr float POP_SECONDS = 0.5f;
    static constexpr float FADE_IN_SECONDS = 0.3f;
    static constexpr float WAIT_SECONDS = 2.0f;
    static constexpr float FADE_OUT_SECONDS = 0.15f;

    /// Every text ShowMessage was asked to show, also one the bar ignores as a repeat.
    Event<const std::string&> onMessageRequested;

    /// Shows `msg` in the bar (see the banner).
    void ShowMessage(const std::string& msg);
    /// Activates the bar's object.
    void Show();
    /// Deactivates the bar's object.
    void Hide();
    /// The text on screen now, or "" while the bar is hidden.
    std::string CurrentText() const;

private:
    Routine HideRoutine();
    void StopAnimations();

    Coroutine _hideRoutine;  // pending until its fade-out begins
    SequenceRef _popIn;
    TweenRef _fadeOut;
};

/// Shows a toast on the shell's toast bar when there is one.
void ShowToast(const std::string& text);
