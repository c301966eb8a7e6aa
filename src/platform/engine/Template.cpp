// Templates: registering and instantiating named factories (see Template.h).
#include "platform/engine/Template.h"

#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {
// The map is built on the first call, so a registration that runs during static initialisation
// still finds it ready. The transparent std::less<> lets Find look up a string_view without making
// a string.
std::map<std::string, std::shared_ptr<Template>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Template>, std::less<>> registry;
    return registry;
}

std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void Templates::Register(std::string path, std::function<void(GameObject& root)> build,
                         std::function<std::unique_ptr<Transform>()> makeTransform) {
    auto tpl = std::make_shared<Template>();
    tpl->name = LastPart(path);
    tpl->path = path;
    tpl->build = std::move(build);
    tpl->makeTransform = std::move(makeTransform);
    // Resources gets the path as a copy, because the next line moves it into the registry as the
    // key. Registering a path again replaces the entry in the registry.
    Resources::Add<Template>(path, tpl);
    Registry()[std::move(path)] = std::move(tpl);
}

std::shared_ptr<Template> Templates::Find(std::string_view path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : it->second;
}

GameObject& Instantiate(const Template& tpl, Transform* parent) {
    // Opened before the root exists, so no Awake runs while build is still adding parts. When
    // Instantiate is called inside another build, the hooks wait for that outermost scope to
    // close.
    World::BuildScope scope;
    std::unique_ptr<Transform> transform =
        tpl.makeTransform ? tpl.makeTransform() : std::make_unique<Transform>();
    GameObject& root =
        World::Get().CreateObject(tpl.name + "(Clone)", parent, std::move(transform));
    if (tpl.build) tpl.build(root);
    return root;
}

GameObject* Instantiate(std::string_view path, Transform* parent) {
    auto tpl = Templates::Find(path);
    if (!tpl) {
        Log::Error("Instantiate: no template at '" + std::string(path) + "'");
        return nullptr;
    }
    return &Instantiate(*tpl, parent);
}
