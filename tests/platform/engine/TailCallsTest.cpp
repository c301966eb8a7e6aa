// Values handed on by a call that ends its caller arrive whole. The browser build's compiler
// (clang 14 for WebAssembly) makes such calls tail calls while their by-value struct
// arguments still sit in the caller's released stack frame, so the callee reads whatever has
// overwritten them, unless cmake/Web.cmake turns optional tail calls off. The shapes below
// are the ones it breaks: a call through a second base class (the compiler's this-adjusting
// thunk forwards its arguments) and a function passing its by-value parameter on.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

class Named {
public:
    virtual ~Named() = default;
    virtual std::string name() const { return "named"; }
};

class Hearer {
public:
    virtual bool Hear(std::string_view word) = 0;

protected:
    ~Hearer() = default;
};

/// Reached as a Hearer, i.e. through its second base; refuses one word, as receivers do.
class Recorder : public Named, public Hearer {
public:
    bool Hear(std::string_view word) override {
        if (word == "Unknown") return false;
        heard.emplace_back(word);  // grows the vector: a deeper call over the released frame
        return true;
    }
    std::vector<std::string> heard;
};

struct Span3 {
    float a, b, c;
    std::string_view label;
};

[[gnu::noinline]] std::string Describe(Span3 span) {
    return std::string(span.label) + ":" +
           std::to_string(static_cast<int>(span.a + span.b + span.c));
}

/// Hands its own by-value argument on; the call ends the function, a candidate tail call.
[[gnu::noinline]] std::string PassOn(Span3 span) {
    return Describe(span);
}

/// Out of line, so the call cannot be resolved to Recorder::Hear at compile time.
[[gnu::noinline]] bool Tell(Hearer& hearer, const std::string& word) {
    return hearer.Hear(word);
}

TEST(TailCallsTest, AStringViewReachesAMethodThroughTheSecondBaseIntact) {
    Recorder recorder;
    for (const std::string word : {"Open", "Close", "AttackStateOpen", "a longer word than fits"})
        EXPECT_TRUE(Tell(recorder, word));
    EXPECT_FALSE(Tell(recorder, "Unknown"));
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"Open", "Close", "AttackStateOpen",
                                                        "a longer word than fits"}));
}

TEST(TailCallsTest, AStructPassedOnInReturnPositionArrivesIntact) {
    const std::string label = "swing";
    EXPECT_EQ(PassOn({1, 2, 3, label}), "swing:6");
    EXPECT_EQ(PassOn({4, 2, 3, "a label longer than any short string"}),
              "a label longer than any short string:9");
}

}  // namespace
