// View: the base of every menu screen, raid view and upgrade view.
//
// Show pops the view's own object in (scale 0 -> 1 with the out-back ease while its alpha
// group fades 0 -> 1, 0.5 s); Hide pops it out (scale to 0 with in-back, alpha to 0, 0.5 s)
// and then deactivates it. Both run in real time, so they keep their speed when the game's
// time scale changes. A new Show or Hide kills the running animation where it stands, so the
// deactivation of an interrupted Hide never happens. OnButtonClick plays the shell's click
// on the audio manager's effect source (silent while effects are muted).
//
// Subclasses override Init to bind their buttons and fill their contents, and Show/Hide to
// add a step (calling the base) or replace the animation.
// A shown view gets a FocusGroup (once), so its buttons, slots and rows can be walked by keys
// and pad; Escape and the pad's B hide it, unless `backCloses` is off (a screen whose owner
// closes it its own way).
//
// Depends on: engine, ui CanvasGroup, tween, shell AudioManager.
#pragma once

#include <cstdint>
#include <map>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

class CanvasGroup;

class View : public Component {
public:
    static constexpr float ANIMATION_SECONDS = 0.5f;

    /// Does nothing here; owners call it once so subclasses can set themselves up.
    virtual void Init() {}
    /// Animates the view's object in.
    virtual void Show();
    /// Animates the view's object out, then deactivates it.
    virtual void Hide();
    /// Plays the click sound of every panel button.
    virtual void OnButtonClick();

    /// Whether a Show or Hide animation is running on the view's object.
    bool isAnimating() const;

    /// Whether Escape and the pad's B hide the shown view.
    bool backCloses = true;

protected:
    /// Gives the view its FocusGroup the first time (Show does; a Show of its own calls it).
    void EnsureFocus();

    /// The running sequence of each animated panel, by the panel's instance id.
    std::map<uint64_t, SequenceRef> activeSequences;

private:
    CanvasGroup& PrepareGroup();
    void Animate(Vector3 scale, float alpha, Ease ease, bool deactivateAtEnd);
};
