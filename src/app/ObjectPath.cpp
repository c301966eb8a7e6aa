// ObjectPath: finds an object by the end of its chain of names (see ObjectPath.h).
#include "app/ObjectPath.h"

#include <charconv>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

constexpr std::string_view ACTIVE_SUFFIX = "~active";

// Strips at most one suffix per call, and leaves text and step untouched when there is none.
bool TakeActiveSuffix(std::string_view& text, PathStep& step) {
    if (!text.ends_with(ACTIVE_SUFFIX)) return false;
    step.activeOnly = true;
    text.remove_suffix(ACTIVE_SUFFIX.size());
    return true;
}

// "Name", "Name#3", "Name~active", "Name#3~active" or "Name~active#3".
bool ParseStep(std::string_view text, PathStep& step, std::string& problem) {
    // A suffix at the very end goes first, so that "Name#3~active" leaves only digits after the
    // '#'.
    TakeActiveSuffix(text, step);
    // The last '#' splits the step, so "A#1#2" is the second object named "A#1".
    const size_t hash = text.rfind('#');
    if (hash != std::string_view::npos) {
        const std::string_view digits = text.substr(hash + 1);
        int n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // from_chars stops at the first character that is no digit, so the end check is what
        // refuses "#3x"; a number too large for int comes back as an error, and "#0" and "#-1"
        // fail the range test.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            n < 1) {
            problem = "step \"" + std::string(text) + "\" wants #1, #2, ... after the name";
            return false;
        }
        step.index = n;
        text = text.substr(0, hash);
        // Handles "Name~active#3". A suffix already taken is not taken twice: "A~active#2~active"
        // keeps its first "~active" in the name and is refused just below.
        if (!step.activeOnly) TakeActiveSuffix(text, step);
    }
    if (text.find('~') != std::string_view::npos) {
        problem = "step \"" + std::string(text) + "\" knows only ~active";
        return false;
    }
    if (text.empty()) {
        problem = "an empty step";
        return false;
    }
    step.name = std::string(text);
    return true;
}

/// The siblings of an object, roots included: the list that holds it.
const std::vector<std::unique_ptr<GameObject>>& SiblingsOf(const GameObject& object) {
    if (const GameObject* parent = object.parent()) return parent->children();
    const World& world = World::Get();
    return object.isPersistent() ? world.persistentRoots() : world.sceneRoots();
}

// StepMatches applies this one test both to the object and to the siblings it counts, so the
// numbering can't drift from the matching. Objects waiting to be destroyed neither match nor take
// up a number.
bool Counts(const GameObject& o, const PathStep& step) {
    return !o.isDestroyPending() && o.name == step.name &&
           (!step.activeOnly || o.activeInHierarchy());
}

// For "Panel#2~active" with siblings Panel (inactive), Panel, Panel, the count skips the first and
// reaches 2 at the third, which matches.
bool StepMatches(const GameObject& object, const PathStep& step) {
    if (!Counts(object, step)) return false;
    if (step.index == 0) return true;
    int n = 0;
    for (const auto& sibling : SiblingsOf(object)) {
        if (Counts(*sibling, step)) ++n;
        // The object passed Counts above, so n already includes it here and starts at 1.
        if (sibling.get() == &object) return n == step.index;
    }
    return false;
}

// Compares from the last step and the object itself upwards, so "A/B" matches B under A at any
// depth. Running out of parents before steps is a mismatch.
bool ChainMatches(const GameObject& object, const std::vector<PathStep>& steps) {
    const GameObject* o = &object;
    for (size_t i = steps.size(); i-- > 0; o = o->parent()) {
        if (!o || !StepMatches(*o, steps[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<PathStep>> ParseObjectPath(std::string_view path, std::string& problem) {
    if (path.empty()) {
        problem = "an empty path";
        return std::nullopt;
    }
    std::vector<PathStep> steps;
    while (true) {
        const size_t slash = path.find('/');
        PathStep step;
        // Every '/' separates steps, so a leading, trailing or doubled one yields an empty step
        // and the whole path is refused.
        if (!ParseStep(path.substr(0, slash), step, problem)) return std::nullopt;
        steps.push_back(std::move(step));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return steps;
}

GameObject* FindByPath(std::string_view path) {
    std::string problem;
    const auto steps = ParseObjectPath(path, problem);
    if (!steps) return nullptr;
    GameObject* found = nullptr;
    // The visitor answers true until something matches; the found test keeps the first match.
    World::Get().VisitAll(true, [&](const GameObject& o) {
        if (ChainMatches(o, *steps)) found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

std::string PathNotFound(std::string_view path) {
    std::string problem;
    // Parses again only to recover the reason FindByPath dropped. It doesn't search, so its answer
    // holds only after FindByPath returned null.
    if (!ParseObjectPath(path, problem)) return "a malformed path: " + problem;
    return "no such object";
}
