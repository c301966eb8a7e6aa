// HostBridge: the game's line to the native side of the app — distribution channel, rights
// holder, state notifications and rewarded videos.
//
// One bridge exists for the whole run (HostBridge::Instance(); the program installs the
// desktop one with its command-line values, tests install their own). State codes go to the
// log as one line each ("HostBridge: state 2") and are remembered for the automation driver.
//
// Rewarded videos: ShowRewardedVideo queues a request bound to the object that asked. The
// bridge answers requests oldest first; a granted reward is handed to the main thread through
// a thread-safe queue and runs at the start of the next frame, and only if the asking object
// still exists then. A cancelled request grants nothing. A native bridge may grant from any
// thread (GrantOldest and Post lock); everything else is main-thread only.
//
// Depends on: engine (Object, Engine hooks, Log).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

class HostBridge {
public:
    using Callback = std::function<void()>;

    virtual ~HostBridge();

    // ---- The one bridge -----------------------------------------------------------------
    /// The installed bridge; a desktop bridge with default values when none was installed.
    static HostBridge& Instance();
    /// Replaces the bridge (the program at start-up, tests); pending requests are dropped.
    static void Install(std::unique_ptr<HostBridge> bridge);
    /// Whether a bridge has been installed or made.
    static bool HasInstance();

    // ---- The four operations the game uses --------------------------------------------
    /// The distribution channel ("desktop", "overseas", ...).
    virtual std::string Channel() const = 0;
    /// The rights holder's name, shown unchanged.
    virtual std::string RightsHolder() const = 0;
    /// Tells the host about a state change (codes 1-8, 10-12); logged, never answered.
    void NotifyState(int code);
    /// Asks for a rewarded video; `callback` runs on the main thread once the reward is
    /// earned, and never once `owner` is gone.
    void ShowRewardedVideo(const Object& owner, Callback callback);

    // ---- Answers and hand-over -----------------------------------------------------------
    /// Grants the oldest pending request (any thread); false when none is pending.
    bool GrantOldest();
    /// Drops the oldest pending request without a reward; false when none is pending.
    bool CancelOldest();
    /// Hands a call to the main thread (any thread); it runs at the start of the next frame.
    void Post(Callback fn);
    /// Runs the calls handed over so far (the engine's BeforeFrame hook calls it).
    void RunHandedOver();

    // ---- Read-outs -------------------------------------------------------------------------
    /// The last state code sent, or none.
    std::optional<int> lastState() const { return _lastState; }
    /// Every state code sent, oldest first.
    const std::vector<int>& states() const { return _states; }
    /// Rewarded videos asked for and not answered yet.
    size_t pendingRewardCount() const;
    /// Id of the oldest pending request (0 when none); changes when it is answered.
    uint64_t oldestPendingId() const;

protected:
    HostBridge() = default;
    /// A request was queued (the desktop bridge shows its overlay).
    virtual void OnRewardRequested() {}

private:
    struct Request {
        uint64_t id = 0;
        std::weak_ptr<char> owner;
        Callback callback;
    };
    std::optional<Request> TakeOldest();

    std::optional<int> _lastState;
    std::vector<int> _states;
    mutable std::mutex _mutex;  // guards _pending, _handedOver and _nextId
    std::deque<Request> _pending;
    std::vector<Callback> _handedOver;
    uint64_t _nextId = 0;
};
