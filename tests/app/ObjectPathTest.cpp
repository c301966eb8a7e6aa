// The driver's path rule: suffix matches on whole names, first in tree order, persistent last.
#include "EngineFixture.h"
#include "app/ObjectPath.h"
#include "platform/engine/Transform.h"

// Tests the path rule in two layers: PathMatches on plain strings, one PathCase for each test, and
// FindByPath on a small object tree where several objects share a name.
struct PathCase {
    const char* full;
    const char* path;
    bool matches;
};

class PathRule : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathRule, MatchesTheEndOnWholeNames) {
    EXPECT_EQ(PathMatches(GetParam().full, GetParam().path), GetParam().matches);
}

// "Btn" fails because it is only part of the last name, "Panel" because it is not at the end, and
// the empty path matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathRule,
    ::testing::Values(PathCase{"Canvas/Panel/StartBtn", "StartBtn", true},
                      PathCase{"Canvas/Panel/StartBtn", "Panel/StartBtn", true},
                      PathCase{"Canvas/Panel/StartBtn", "Canvas/Panel/StartBtn", true},
                      PathCase{"Canvas/Panel/StartBtn", "Btn", false},
                      PathCase{"Canvas/Panel/StartBtn", "Panel", false},
                      PathCase{"Canvas/Panel/StartBtn", "", false}));

using ObjectPathTest = EngineTest;

TEST_F(ObjectPathTest, FirstMatchInTreeOrderWinsAndPersistentObjectsComeLast) {
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject& keptBtn = GameObject::Create("Btn", &keeper.transform());
    // Keeper is created first, so without this mark its Btn would come before the canvas's in the
    // search.
    MarkPersistent(keeper);
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& hidden = GameObject::Create("Btn", &canvas.transform());
    hidden.SetActive(false);
    GameObject::Create("Btn", &canvas.transform());
    EXPECT_EQ(FindByPath("Btn"), &hidden) << "inactive objects are found too";
    EXPECT_EQ(FindByPath("Keeper/Btn"), &keptBtn);
    EXPECT_EQ(FindByPath("Nope"), nullptr);
}
