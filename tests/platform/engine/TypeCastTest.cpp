// TypeCast: the remembered cast answers what dynamic_cast answers, for every dynamic type and
// however often it is asked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/TypeCast.h"

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Plain : Base {};
struct Derived : Base {
    double extra = 0;
};
struct MoreDerived : Derived {};
// Listener is the second base: casting to it moves the pointer.
struct Heard : Base, Listener {
    int own = 0;
};
struct HeardMore : Heard {};
// Two Listener bases: the cast to Listener is ambiguous and fails.
struct LeftEar : Listener {};
struct RightEar : Listener {};
struct Ambiguous : Base, LeftEar, RightEar {};

template <class T>
void ExpectCastLikeDynamicCast(const std::vector<std::unique_ptr<Base>>& objects) {
    for (int round = 0; round < 2; ++round) {  // the first fills the table, the second reads it
        for (const auto& object : objects) {
            Base* p = object.get();
            EXPECT_EQ(TypeCast<T>(p), dynamic_cast<T*>(p)) << typeid(*p).name() << " as "
                                                            << typeid(T).name();
            const Base* c = p;
            EXPECT_EQ(TypeCast<const T>(c), dynamic_cast<const T*>(c));
        }
    }
}

}  // namespace

TEST(TypeCast, AnswersWhatDynamicCastAnswersForEveryTypeAndTarget) {
    std::vector<std::unique_ptr<Base>> objects;
    for (int i = 0; i < 3; ++i) {  // several objects of each type share its entry
        objects.push_back(std::make_unique<Plain>());
        objects.push_back(std::make_unique<Derived>());
        objects.push_back(std::make_unique<MoreDerived>());
        objects.push_back(std::make_unique<Heard>());
        objects.push_back(std::make_unique<HeardMore>());
        objects.push_back(std::make_unique<Ambiguous>());
    }
    ExpectCastLikeDynamicCast<Base>(objects);
    ExpectCastLikeDynamicCast<Derived>(objects);
    ExpectCastLikeDynamicCast<MoreDerived>(objects);
    ExpectCastLikeDynamicCast<Listener>(objects);
    ExpectCastLikeDynamicCast<Heard>(objects);
    ExpectCastLikeDynamicCast<Ambiguous>(objects);

    Heard heard;
    heard.heard = 7;
    Listener* listener = TypeCast<Listener>(static_cast<Base*>(&heard));
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->heard, 7);  // the moved pointer reaches the right part of the object
    EXPECT_EQ(TypeCast<Derived>(static_cast<Base*>(nullptr)), nullptr);
}
