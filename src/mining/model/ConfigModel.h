// ConfigModel: the mining game's two volumes, kept in the persistent store.
//
// Loading reads "bgmVolume" and "seVolume" (1 when absent) before it registers the handlers
// that write changes back, so loading itself writes nothing.
//
// Depends on: Architecture (ArchModel), Observable, Prefs.
#pragma once

#include "platform/arch/Architecture.h"
#include "platform/arch/Observable.h"

namespace KovaniWorld {

class ConfigModel final : public ArchModel {
public:
    static constexpr const char* BGM_VOLUME_KEY = "bgmVolume";
    static constexpr const char* SE_VOLUME_KEY = "seVolume";

    Observable<float> bgmVolume{1.0f};  // music volume, 0..1
    Observable<float> seVolume{1.0f};   // sound effect volume, 0..1

protected:
    void OnInit() override;
};

}  // namespace KovaniWorld
