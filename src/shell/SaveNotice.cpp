// SaveNotice: showing the store's saving state and retrying a pending save.
#include "shell/SaveNotice.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

std::string SaveNotice::TextFor(PrefsSaving state) {
    switch (state) {
        case PrefsSaving::Saving:
            return "";
        case PrefsSaving::InUseElsewhere:
            return IN_USE_TEXT;
        case PrefsSaving::CannotWrite:
            return CANNOT_WRITE_TEXT;
        case PrefsSaving::Failing:
            return FAILING_TEXT;
    }
    return "";
}

// Counts unscaled time, so retries go on while the game is paused. The state picks the call: an
// unwritable file is tried again, a failed save is repeated only if changes are pending.
void SaveNotice::RetryPendingSave() {
    _sinceRetry += Time::unscaledDeltaTime();
    if (_sinceRetry < RETRY_SECONDS) return;
    _sinceRetry = 0;
    if (Prefs::SavingState() == PrefsSaving::CannotWrite) {
        Prefs::RetryFile();
    } else if (Prefs::HasUnsavedChanges()) {
        Prefs::Save();
    }
}

void SaveNotice::Update() {
    const PrefsSaving state = Prefs::SavingState();
    if (state == PrefsSaving::Failing || state == PrefsSaving::CannotWrite) {
        RetryPendingSave();
    } else {
        // A later failure waits the full 3 seconds again.
        _sinceRetry = 0;
    }
    // Asked again, since the retry above may have changed the state.
    const std::string text = TextFor(Prefs::SavingState());
    if (message && message->text != text) message->text = text;
    // Active while the text is empty, or hidden while there is one, is the mismatch that needs a
    // switch.
    if (band && band->activeSelf() == text.empty()) band->SetActive(!text.empty());
}
