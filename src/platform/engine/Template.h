// Templates ("prefabs"): named factories registered under a resource path.
//
// A template builds the content of one object; Instantiate makes a fresh object named after
// the template's last path part + "(Clone)", builds it inside a build scope (so Awake sees the
// whole tree) and runs Awake/OnEnable before returning. Start runs before its first Update.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class GameObject;
class Transform;

struct Template {
    std::string path;  // "Prefab/FX/HitFx"
    std::string name;  // "HitFx"
    /// Builds the template's content on a freshly made root (add components and children).
    std::function<void(GameObject& root)> build;
    /// Makes the root's transform; empty for a plain Transform (UI templates give a
    /// RectTransform).
    std::function<std::unique_ptr<Transform>()> makeTransform;
};

class Templates {
public:
    /// Registers a template under a resource path; Resources::Load<Template> finds it there.
    static void Register(std::string path, std::function<void(GameObject& root)> build,
                         std::function<std::unique_ptr<Transform>()> makeTransform = {});
    static std::shared_ptr<Template> Find(std::string_view path);
};

/// A copy of the template under `parent` (null: a scene root).
GameObject& Instantiate(const Template& tpl, Transform* parent = nullptr);
/// The template at a resource path, or null (logged) when none is registered.
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
