// AudioListener: the ears of the scene, a component on the camera.
//
// 3D sources fade with their distance to the first enabled listener. `volume` is the one
// global volume of everything heard (the sound switch of the menu sets it to 0 or 1) and
// `pause` holds every voice where it is. Both are applied at the end of each frame and to
// every voice as it starts.
#pragma once

#include "platform/engine/Component.h"

class AudioListener : public Component {
public:
    /// Global volume of everything heard, 0..1 (values outside are clamped when applied).
    static inline float volume = 1.0f;
    /// While true every voice is paused (their clocks stop too).
    static inline bool pause = false;

    /// The listener that 3D sources are heard by, or null when the scene has none.
    static AudioListener* current();

    ~AudioListener() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
