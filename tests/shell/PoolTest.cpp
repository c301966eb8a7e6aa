// Pool: first-in-first-out reuse keyed by template name, a fresh start per scene, and never
// handing out an object that is gone.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "ShellFixture.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "shell/PoolManager.h"

namespace {

class Pool : public ShellTest {
protected:
    // The template is registered by path, but its copies and their queue go by the last part,
    // Bullet. Loading the scene comes last, so each test starts with empty queues.
    void SetUp() override {
        ShellTest::SetUp();
        Templates::Register("Prefab/Test/Bullet", [](GameObject&) {});
        bullet = Templates::Find("Prefab/Test/Bullet");
        SceneManager::Register("Arena", [] { GameObject::Create("Floor"); });
        SceneManager::LoadNow("Arena");
    }
    std::shared_ptr<Template> bullet;
    // The pool is a single shared instance, so its counters run on from test to test.
    PoolManager& pool = PoolManager::Instance();
};

TEST_F(Pool, TheFirstGetBuildsTheRootTheHolderAndOneActiveCopy) {
    GameObject& copy = pool.Get(*bullet);
    EXPECT_EQ(copy.name, "Bullet(Clone)");
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.FullPath(), "ObjectPool/BulletPool/Bullet(Clone)");
}

TEST_F(Pool, APushedObjectComesBackBeforeANewOneIsMade) {
    // The starting count is kept and only differences are checked, as other tests may already have
    // made copies.
    const uint64_t made = pool.copiesMade();
    GameObject& first = pool.Get(*bullet);
    pool.Push(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(&pool.Get(*bullet), &first);
    EXPECT_EQ(pool.copiesMade(), made + 1) << "taking the pushed one made no copy";
    GameObject& second = pool.Get(*bullet);
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.transform().parent(), first.transform().parent());
    EXPECT_EQ(pool.copiesMade(), made + 2);
}

TEST_F(Pool, TakingAndGivingBackInTurnsKeepsTheOrderWhileTheQueueReusesItsRoom) {
    // The queue compacts its taken front only when the back needs the room: check the order
    // against a plain queue through many rounds that cross that point.
    std::deque<GameObject*> expected;
    // All five are taken before any is pushed; pushing one in between would hand the same object
    // out again.
    for (int i = 0; i < 5; ++i)
        expected.push_back(&pool.Get(*bullet));
    for (GameObject* made : expected)
        pool.Push(*made);
    for (int round = 0; round < 40; ++round) {
        std::vector<GameObject*> out;
        // A round takes 1, 2 or 3 objects of the five, so the queue never runs dry and no new copy
        // can disturb the order.
        for (int i = 0; i < 1 + round % 3; ++i) {
            out.push_back(&pool.Get(*bullet));
            ASSERT_EQ(out.back(), expected.front()) << round;
            expected.pop_front();
        }
        // The objects go back only after the whole group is out, in the order they were taken, and
        // the plain queue is changed in step with the pool.
        for (GameObject* object : out) {
            pool.Push(*object);
            expected.push_back(object);
        }
        EXPECT_EQ(pool.QueuedCount("Bullet"), expected.size());
    }
}

TEST_F(Pool, ObjectsAreReusedOldestFirst) {
    GameObject& a = pool.Get(*bullet);
    GameObject& b = pool.Get(*bullet);
    // Pushed in the reverse of the order they were made, so the test tells the two apart: what
    // counts is the time of the push.
    pool.Push(b);
    pool.Push(a);
    EXPECT_EQ(&pool.Get(*bullet), &b);
    EXPECT_EQ(&pool.Get(*bullet), &a);
}

TEST_F(Pool, PlainGetLeavesThePositionAndTheOtherFormsPlaceTheObject) {
    GameObject& shot = pool.Get(*bullet, {3, 4, 0});
    EXPECT_EQ(shot.transform().position(), (Vector3{3, 4, 0}));
    pool.Push(shot);
    // The pushed object comes back just where it was last placed, so a caller that needs another
    // position must pass it.
    EXPECT_EQ(pool.Get(*bullet).transform().position(), (Vector3{3, 4, 0}));
    pool.Push(shot);
    // The third argument is a rotation in degrees about each axis. It is compared with a tolerance
    // because the angle is converted on its way in and out.
    GameObject& turned = pool.Get(*bullet, {1, 2, 0}, {0, 0, 90});
    EXPECT_EQ(turned.transform().position(), (Vector3{1, 2, 0}));
    EXPECT_NEAR(turned.transform().eulerAngles().z, 90, 1e-3);
}

TEST_F(Pool, AChangeOfSceneStartsOverWithEmptyQueues) {
    GameObject& old = pool.Get(*bullet);
    pool.Push(old);
    // The scene change destroys the object, after which the plain reference must not be used. The
    // Ref can still be asked, and turns false.
    Ref<GameObject> oldRef = old;
    SceneManager::LoadNow("Arena");
    GameObject& fresh = pool.Get(*bullet);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(fresh.FullPath(), "ObjectPool/BulletPool/Bullet(Clone)");
    EXPECT_EQ(pool.QueuedCount("Bullet"), 0u);
}

TEST_F(Pool, ADestroyedObjectIsNeverHandedOutAgain) {
    GameObject& doomed = pool.Get(*bullet);
    Ref<GameObject> doomedRef = doomed;
    pool.Push(doomed);
    Destroy(doomed);  // still queued, and gone at the end of the frame
    Step();
    // The queue still holds an entry for the destroyed object, so Get has to skip it and make a
    // new copy.
    GameObject& next = pool.Get(*bullet);
    EXPECT_FALSE(doomedRef);
    EXPECT_TRUE(next.activeInHierarchy());
    GameObject& dying = pool.Get(*bullet);
    Destroy(dying);
    // The object still exists until the end of the frame, so Push must check for a pending destroy
    // and not only for a missing object.
    pool.Push(dying);  // destroyed this frame: refused
    EXPECT_EQ(pool.QueuedCount("Bullet"), 0u);
    // An empty Ref is ignored and does not open a queue under an empty name.
    pool.Push(Ref<GameObject>());
    EXPECT_EQ(pool.QueuedCount(""), 0u);
}

TEST_F(Pool, ARenamedCopyReturnsUnderItsNewName) {
    GameObject& copy = pool.Get(*bullet);
    // Push strips both suffixes, which gives Shell. The next Get looks under Bullet, finds nothing
    // and makes a new copy.
    copy.name = "Shell(Clone)(Clone)";
    pool.Push(copy);
    EXPECT_EQ(pool.QueuedCount("Shell"), 1u);
    EXPECT_NE(&pool.Get(*bullet), &copy);
}

// Its copies are filed under the name without "(Clone)", so its own queue stays empty.
TEST_F(Pool, ATemplateNamedWithCloneGetsANewActiveCopyEveryTime) {
    Templates::Register("Prefab/Test/Odd(Clone)", [](GameObject&) {});
    std::shared_ptr<Template> odd = Templates::Find("Prefab/Test/Odd(Clone)");
    GameObject& first = pool.Get(*odd);
    EXPECT_TRUE(first.activeInHierarchy());
    // The copy is filed under Odd, while Get looks under the template's full name, Odd(Clone), and
    // so never finds it.
    pool.Push(first);
    GameObject& second = pool.Get(*odd);
    EXPECT_NE(&second, &first);
    EXPECT_TRUE(second.activeInHierarchy());
}

}  // namespace
