// The driver's path rule: suffix matches on whole names, first in tree order, persistent last;
// "#N" picks among same-named siblings and "~active" skips inactive objects.
#include "EngineFixture.h"
#include "app/ObjectPath.h"
#include "platform/engine/Transform.h"

using ObjectPathTest = EngineTest;

struct PathCase {
    const char* path;
    bool findsStartBtn;
};

class PathRule : public EngineTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathRule, MatchesTheEndOnWholeNames) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("Panel", &canvas.transform());
    GameObject& start = GameObject::Create("StartBtn", &panel.transform());
    // Compares two truths, so a false case passes when nothing is found and also when another
    // object is: "Panel" does find something, just not the button.
    EXPECT_EQ(FindByPath(GetParam().path) == &start, GetParam().findsStartBtn) << GetParam().path;
}

// "Canvas/StartBtn" fails because a path may not skip the Panel between them, "anel/StartBtn"
// because a step must equal the whole name, and the "Root/..." path because it has more steps than
// the tree has levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathRule,
    ::testing::Values(PathCase{"StartBtn", true}, PathCase{"Panel/StartBtn", true},
                      PathCase{"Canvas/Panel/StartBtn", true}, PathCase{"Canvas/StartBtn", false},
                      PathCase{"Btn", false}, PathCase{"Panel", false},
                      PathCase{"anel/StartBtn", false},
                      PathCase{"Root/Canvas/Panel/StartBtn", false}, PathCase{"StartBtn#1", true},
                      PathCase{"Panel#1/StartBtn~active", true}, PathCase{"StartBtn#2", false},
                      PathCase{"", false}));

TEST_F(ObjectPathTest, FirstMatchInTreeOrderWinsAndPersistentObjectsComeLast) {
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject& keptBtn = GameObject::Create("Btn", &keeper.transform());
    // Keeper is made before Canvas, so without the rule that persistent objects come last its
    // button would be the first match for "Btn".
    MarkPersistent(keeper);
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& hidden = GameObject::Create("Btn", &canvas.transform());
    hidden.SetActive(false);
    GameObject& shown = GameObject::Create("Btn", &canvas.transform());
    EXPECT_EQ(FindByPath("Btn"), &hidden) << "inactive objects are found too";
    EXPECT_EQ(FindByPath("Btn~active"), &shown);
    // The longer path still reaches the persistent button that the short one passes over.
    EXPECT_EQ(FindByPath("Keeper/Btn"), &keptBtn);
    EXPECT_EQ(FindByPath("Nope"), nullptr);
}

// Eight loot panels of one name, the first hidden, under one canvas: each can be named.
TEST_F(ObjectPathTest, NumberedStepsCountSameNamedSiblingsAndActiveOnesWhenAsked) {
    GameObject& canvas = GameObject::Create("Canvas");
    std::vector<GameObject*> panels;
    for (int i = 0; i < 8; ++i) {
        panels.push_back(&GameObject::Create("LootBoxPanel(Clone)", &canvas.transform()));
        // Each panel gets its own Title, so a longer path shows which of the panels its numbered
        // step chose.
        GameObject::Create("Title", &panels.back()->transform());
        if (i == 2) GameObject::Create("Other", &canvas.transform());  // other names do not count
    }
    // Of the panels numbered from 0, this leaves 1, 2, 3, 5, 6 and 7 active.
    panels[0]->SetActive(false);
    panels[4]->SetActive(false);
    EXPECT_EQ(FindByPath("LootBoxPanel(Clone)#1"), panels[0]);
    EXPECT_EQ(FindByPath("LootBoxPanel(Clone)#3"), panels[2]);
    // Were "Other" counted, the eighth child would be panels[6] and this would fail.
    EXPECT_EQ(FindByPath("LootBoxPanel(Clone)#8"), panels[7]);
    EXPECT_EQ(FindByPath("LootBoxPanel(Clone)#9"), nullptr);
    EXPECT_EQ(FindByPath("LootBoxPanel(Clone)~active"), panels[1]);
    EXPECT_EQ(FindByPath("LootBoxPanel(Clone)#4~active"), panels[5]);  // 1, 2, 3, then 5
    // Without ~active the hidden panels count and can be passed through: #5 is panels[4], which is
    // inactive, and its Title is still found.
    EXPECT_EQ(FindByPath("Canvas/LootBoxPanel(Clone)#5/Title"),
              &panels[4]->transform().GetChild(0).gameObject());
    // With ~active the fifth is counted among 1, 2, 3, 5, 6, which gives panels[6].
    EXPECT_EQ(FindByPath("LootBoxPanel(Clone)#5~active/Title"),
              &panels[6]->transform().GetChild(0).gameObject());
    EXPECT_EQ(FindByPath("LootBoxPanel(Clone)#1~active/Title~active"),
              &panels[1]->transform().GetChild(0).gameObject());
    // Roots are siblings too.
    GameObject& second = GameObject::Create("Canvas");
    EXPECT_EQ(FindByPath("Canvas#2"), &second);
}

struct BadPath {
    const char* path;
    const char* problem;
};

class MalformedPath : public EngineTest, public ::testing::WithParamInterface<BadPath> {};

TEST_P(MalformedPath, FindsNothingAndSaysWhy) {
    // An object named Btn is there, so the null below comes from the bad form of the path and not
    // from an empty scene.
    GameObject::Create("Btn");
    EXPECT_EQ(FindByPath(GetParam().path), nullptr);
    const std::string why = PathNotFound(GetParam().path);
    EXPECT_NE(why.find(GetParam().problem), std::string::npos) << why;
}

// Numbers start at 1, so "#0" is as wrong as "#x" or a bare "#", and the message answers with
// examples of the right form. The empty path has a message of its own, apart from that for an
// empty step between two slashes.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedPath,
                         ::testing::Values(BadPath{"Btn#0", "#1, #2"}, BadPath{"Btn#", "#1, #2"},
                                           BadPath{"Btn#x", "#1, #2"}, BadPath{"Btn#-1", "#1, #2"},
                                           BadPath{"Btn~shown", "only ~active"},
                                           BadPath{"A//Btn", "empty step"},
                                           BadPath{"", "empty path"}));

TEST_F(ObjectPathTest, AWellFormedPathThatNamesNothingSaysSo) {
    // Both a number and ~active are used here, so the check of the form has to accept them
    // together before it falls back to this plain answer.
    EXPECT_EQ(PathNotFound("Panel#2/Btn~active"), "no such object");
}
