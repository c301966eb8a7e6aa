// DamagedDataExit: the safe way out of a scene whose data files ask for what cannot be played.
//
// A scene builder whose loader refused a data file (the loader's log line names the file and
// the field) builds only a camera and this object instead of the scene. Once the curtain that
// brought the scene in has lifted, it shows the toast DAMAGED_DATA_TOAST and goes back to
// the menu; nothing of the player's progress is touched.
//
// Depends on: engine (Component, routines, SceneManager), LoadingManager, MessageManager.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class DamagedDataExit : public Component {
public:
    static constexpr const char* DAMAGED_DATA_TOAST = "游戏数据已损坏，已返回主页";

    /// Builds the stand-in scene: a camera and the object that leaves it.
    static void Build();

protected:
    void Start() override;

private:
    Routine Leave();
};
