// SaveNotice: the one lasting notice, over every scene, that the player's progress is not
// being saved right now.
//
// Each frame it shows the store's SavingState: nothing while saves go through; a band at the
// top of the screen with the reason while another running copy holds the save file, while
// the file cannot be written, or while the last save failed. A failed save stays pending in
// the store; while it does, the notice asks for it again every few seconds (real time), so
// a disk that has room again takes the progress without the player doing anything, and
// the band goes the moment a save succeeds. A file that could not be written at start is
// tried again as often (Prefs::RetryFile): once it can be written, the run's changes are
// saved on top of it and the band goes. The band never takes a tap.
//
// Depends on: engine Singleton, Prefs, ui (Image, Text).
#pragma once

#include <string>

#include "platform/engine/Singleton.h"
#include "platform/store/PrefsBackend.h"

class GameObject;
class Text;

class SaveNotice : public Singleton<SaveNotice> {
public:
    static constexpr const char* IN_USE_TEXT = "存档正被另一个窗口使用，本次进度不会保存";
    static constexpr const char* CANNOT_WRITE_TEXT = "存档无法写入，本次进度不会保存";
    static constexpr const char* FAILING_TEXT = "进度暂未保存成功，恢复后会自动补存";
    static constexpr float RETRY_SECONDS = 3.0f;

    Ref<GameObject> band;  // shown while saving fails
    Ref<Text> message;

    /// The notice's text for a state; empty while saves go through.
    static std::string TextFor(PrefsSaving state);

protected:
    void Update() override;

private:
    void RetryPendingSave();

    float _sinceRetry = 0;
};
