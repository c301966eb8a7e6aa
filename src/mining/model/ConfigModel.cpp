// ConfigModel: the two stored volumes (see ConfigModel.h).
#include "mining/model/ConfigModel.h"

#include <string>

#include "platform/store/Prefs.h"

namespace KovaniWorld {

namespace {

void Bind(Observable<float>& volume, const char* key) {
    volume.SetValueWithoutEvent(Prefs::GetFloat(key, 1.0f));
    // Model handlers stay for the whole run, so the token is not kept.
    volume.Register([name = std::string(key)](const float& value) {
        Prefs::SetFloat(name, value);
        Prefs::Save();
    });
}

}  // namespace

void ConfigModel::OnInit() {
    Bind(bgmVolume, BGM_VOLUME_KEY);
    Bind(seVolume, SE_VOLUME_KEY);
}

}  // namespace KovaniWorld
