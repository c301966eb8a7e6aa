// SceneLookup: how scene tests reach the objects of a loaded scene by path and press its
// buttons; a fixture that builds a real scene derives from it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"

struct SceneLookup {
    /// The object at the end of a path ("HUDView/storeBtn": a root, then a child path), or
    /// null.
    static GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        Transform* child = root->transform().Find(path.substr(slash + 1));
        return child ? &child->gameObject() : nullptr;
    }
    /// The component T of the object at `path`, or null.
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// Queues a pointer event at the centre of the UI object at `path` (an overlay canvas's
    /// element, whose world rect is its screen rect) plus `offset` pixels; a missing object
    /// fails the test.
    static void PointerAt(int id, PointerPhase phase, const std::string& path,
                          Vector2 offset = {}) {
        GameObject* object = Find(path);
        RectTransform* rect = object ? UI::RectOf(*object) : nullptr;
        ASSERT_NE(rect, nullptr) << path;
        const Rect r = rect->WorldRect();
        Input::QueuePointer(id, phase, r.x + r.width / 2 + offset.x, r.y + r.height / 2 + offset.y);
    }
    /// Presses the button at `path`; a missing one fails the test.
    static void Click(const std::string& path) {
        Button* button = Get<Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
};
