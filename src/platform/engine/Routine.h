// Routines: timed behaviour written as C++20 coroutines.
//
//   Routine Health::HandOver() {
//       co_await WaitForSeconds(3.0f);      // game time
//       DownHealth();
//   }
//
// StartCoroutine runs the body at once up to its first wait. Any wait, even of zero
// seconds, resumes in a later frame; awaiting a nested routine that finishes without
// waiting continues in the same frame. A routine belongs to the component that started it
// and is destroyed with it (disable, deactivation or destroy); the scheduler never keeps the
// handle of a destroyed coroutine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include "platform/engine/CoroutineSupport.h"

struct RoutineTask;

/// Names a started routine so it can be stopped; zero means none.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Effects, tile restores and timers start a routine every time they run; frames come
        // from the BlockPool, so starting one allocates nothing once one of its size has ended.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over (the scheduler owns started routines).
    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle _handle = nullptr;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, NextFrame, Until, While } kind = Kind::None;
    double until = 0;  // seconds on the game or real clock
    std::function<bool()> predicate;
    int64_t frame = 0;  // the frame the wait began in; resumes only later
};

/// Waits the given seconds of scaled game time.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits the given seconds of real time (unaffected by the time scale).
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the predicate holds (checked once per frame, from the next frame on).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits while the predicate holds (checked once per frame, from the next frame on).
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
