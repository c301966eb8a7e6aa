// MedalPanel: the medal button and its question (see MedalPanel.h).
#include "upgrade/MedalPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/LoadingManager.h"
#include "shell/MessageManager.h"
#include "upgrade/BigNumber.h"
#include "upgrade/Medal.h"

namespace WeaponUpgrade {

namespace {

// Wires the medal button to a confirm box and keeps its caption in step with what a medal would
// give now. Awake finds the children and hides the box, Ask fills in the question and opens it,
// and Take closes it, takes the medal and reloads the stage. A missing child leaves its reference
// null, and the code that uses it skips that part.
template <class T>
T* ChildOf(const Component& owner, const char* path) {
    Transform* child = owner.transform().Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

std::string MedalPanel::Question() {
    return "领取奖章？奖章加成永久 +" + BigNumberText(static_cast<double>(MedalGain())) +
           "。\n保留：奖章加成与设置。\n从头开始：所有武器、材料、丹药、攻击加成和时间加成。";
}

void MedalPanel::Awake() {
    _medalBtn = ChildOf<Button>(*this, "MedalBtn");
    _caption = ChildOf<Text>(*this, "MedalBtn/Text");
    _question = ChildOf<Text>(*this, "MedalConfirm/Question");
    _yesBtn = ChildOf<Button>(*this, "MedalConfirm/YesBtn");
    _noBtn = ChildOf<Button>(*this, "MedalConfirm/NoBtn");
    if (Transform* confirm = transform().Find("MedalConfirm")) {
        _confirm = &confirm->gameObject();
        confirm->gameObject().SetActive(false);
    }
    if (_medalBtn) _medalBtn->onClick.AddListener(*this, [this] { Ask(); });
    if (_yesBtn) _yesBtn->onClick.AddListener(*this, [this] { Take(); });
    if (_noBtn) {
        _noBtn->onClick.AddListener(*this, [this] {
            if (GameObject* box = _confirm.get()) box->SetActive(false);
        });
    }
}

void MedalPanel::LateUpdate() {
    const std::string caption = MedalButtonText();
    // _shown starts empty and the caption never is, so the first frame gets past this test.
    if (caption == _shown) return;  // the caption changes with the bonuses, not every frame
    _shown = caption;
    if (Text* text = _caption.get()) text->text = caption;
    // Setting this only on a caption change is enough: the open and closed captions differ, so
    // gaining or losing the weapon changes the text too.
    if (Button* button = _medalBtn.get()) button->SetInteractable(CanEarnMedal());
}

void MedalPanel::Ask() {
    if (!CanEarnMedal()) return;
    if (Text* text = _question.get()) text->text = Question();
    if (GameObject* box = _confirm.get()) box->SetActive(true);
}

void MedalPanel::Take() {
    if (GameObject* box = _confirm.get()) box->SetActive(false);
    // Read before EarnMedal, which resets the bonuses the gain is computed from; afterwards the
    // toast would show a different number.
    const float gain = MedalGain();
    if (!EarnMedal()) return;
    ShowToast("获得奖章！奖章加成 +" + BigNumberText(static_cast<double>(gain)));
    // The stage starts again from the new ladder: full blocks, the wooden pickaxe in hand.
    if (LoadingManager* loading = LoadingManager::Find())
        loading->Load(SceneManager::ActiveSceneName());
}

}  // namespace WeaponUpgrade
