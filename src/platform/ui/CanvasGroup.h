// CanvasGroup: alpha, hit and interaction switches for a whole subtree.
//
// Alpha multiplies down the tree (a group of 0.5 inside a group of 0.5 draws at 0.25);
// blocksRaycasts off makes every graphic of the subtree invisible to pointers; interactable off
// disables every Selectable below. ignoreParentGroups stops the walk up at this group.
#pragma once

#include "platform/engine/Component.h"

class GameObject;

class CanvasGroup : public Component {
public:
    /// 0 transparent .. 1 opaque.
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// The product of the enabled groups' alphas from the object up.
    static float AlphaOf(const GameObject& object);
    /// False when an enabled group on the object or above has blocksRaycasts off.
    static bool BlocksRaycastsOf(const GameObject& object);
    /// False when an enabled group on the object or above has interactable off.
    static bool InteractableOf(const GameObject& object);
};
