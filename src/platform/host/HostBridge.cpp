// HostBridge: state codes, reward requests and the main-thread hand-over (see HostBridge.h).
#include "platform/host/HostBridge.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/host/DesktopHostBridge.h"

namespace {

std::unique_ptr<HostBridge>& Slot() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

// The hand-over runs first thing in every frame, so a reward granted during one frame (or
// from another thread) is paid on the main thread at the start of the next.
void EnsureHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(FramePhase::BeforeFrame, [] {
        if (HostBridge::HasInstance()) HostBridge::Instance().RunHandedOver();
    });
}

}  // namespace

HostBridge::~HostBridge() = default;

HostBridge& HostBridge::Instance() {
    if (!Slot()) Install(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}));
    return *Slot();
}

void HostBridge::Install(std::unique_ptr<HostBridge> bridge) {
    EnsureHook();
    Slot() = std::move(bridge);
}

bool HostBridge::HasInstance() {
    return Slot() != nullptr;
}

void HostBridge::NotifyState(int code) {
    _lastState = code;
    _states.push_back(code);
    Log::Info("HostBridge: state " + std::to_string(code));
}

void HostBridge::ShowRewardedVideo(const Object& owner, Callback callback) {
    uint64_t id = 0;
    {
        std::lock_guard lock(_mutex);
        id = ++_nextId;
        _pending.push_back({id, owner.LifeToken(), std::move(callback)});
    }
    Log::Info("HostBridge: rewarded video " + std::to_string(id) + " requested");
    OnRewardRequested();
}

std::optional<HostBridge::Request> HostBridge::TakeOldest() {
    std::lock_guard lock(_mutex);
    if (_pending.empty()) return std::nullopt;
    Request request = std::move(_pending.front());
    _pending.pop_front();
    return request;
}

bool HostBridge::GrantOldest() {
    auto request = TakeOldest();
    if (!request) return false;
    Log::Info("HostBridge: rewarded video " + std::to_string(request->id) + " watched to the end");
    // The owner is checked when the reward arrives on the main thread, not now: it may die
    // in between.
    Post([owner = request->owner, callback = std::move(request->callback)] {
        if (owner.expired()) {
            Log::Info("HostBridge: reward dropped, the object that asked for it is gone");
            return;
        }
        if (callback) callback();
    });
    return true;
}

bool HostBridge::CancelOldest() {
    auto request = TakeOldest();
    if (!request) return false;
    Log::Info("HostBridge: rewarded video " + std::to_string(request->id) +
              " closed early, no reward");
    return true;
}

void HostBridge::Post(Callback fn) {
    std::lock_guard lock(_mutex);
    _handedOver.push_back(std::move(fn));
}

void HostBridge::RunHandedOver() {
    std::vector<Callback> calls;
    {
        std::lock_guard lock(_mutex);
        calls.swap(_handedOver);
    }
    for (auto& call : calls) {
        if (call) call();
    }
}

size_t HostBridge::pendingRewardCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

uint64_t HostBridge::oldestPendingId() const {
    std::lock_guard lock(_mutex);
    return _pending.empty() ? 0 : _pending.front().id;
}
