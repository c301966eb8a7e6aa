// Routines: running and waking coroutines (see Routine.h).
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

// ---------------------------------------------------------------- coroutine machinery

namespace {
// Frames are rounded up to 64 bytes, so a routine takes the frame of an ended one of a nearby
// size too: fewer spare frames are needed before starting routines allocates nothing.
constexpr std::size_t FRAME_GRAIN = 64;

std::size_t FrameBytes(std::size_t size) {
    return (size + FRAME_GRAIN - 1) / FRAME_GRAIN * FRAME_GRAIN;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return BlockPool::Take(FrameBytes(size));
}

// The sized delete gets the size the frame was made with, so the frame goes back to its class.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    BlockPool::Give(frame, FrameBytes(size));
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A stopped task (its owner switched off, or an exception) ends here: the awaiting
    // routine must not run on.
    if (p.continuation && !(p.task && p.task->killed)) {
        // Hand control straight back to the routine that awaited this one.
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown exception");
    }
    if (task) task->killed = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _handle.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->current = _handle;
    return _handle;  // run the nested routine now, in this frame
}

// ---------------------------------------------------------------- waits

namespace {
RoutineTask* TaskOf(Routine::Handle h) {
    return h.promise().task;
}

void SetWait(Routine::Handle h, RoutineWait wait) {
    RoutineTask* task = TaskOf(h);
    if (!task) return;
    wait.frame = Time::frameCount();
    task->wait = std::move(wait);
    task->current = h;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, {RoutineWait::Kind::GameTime, Time::timeAsDouble() + seconds, {}, 0});
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, {RoutineWait::Kind::RealTime, Time::unscaledTimeAsDouble() + seconds, {}, 0});
}

void NextFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, {RoutineWait::Kind::NextFrame, 0, {}, 0});
}

void WaitUntil::await_suspend(Routine::Handle h) {
    SetWait(h, {RoutineWait::Kind::Until, 0, std::move(predicate), 0});
}

void WaitWhile::await_suspend(Routine::Handle h) {
    SetWait(h, {RoutineWait::Kind::While, 0, std::move(predicate), 0});
}

// ---------------------------------------------------------------- scheduler

namespace {
bool WaitIsOver(const RoutineWait& wait) {
    if (Time::frameCount() <= wait.frame) return false;  // every wait lasts past its frame
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return Time::timeAsDouble() + 1e-7 >= wait.until;
        case RoutineWait::Kind::RealTime:
            return Time::unscaledTimeAsDouble() + 1e-7 >= wait.until;
        case RoutineWait::Kind::Until:
            return !wait.predicate || wait.predicate();
        case RoutineWait::Kind::While:
            return !wait.predicate || !wait.predicate();
    }
    return true;
}
}  // namespace

Coroutine World::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner.isActiveAndEnabled()) {
        Log::Warning("a routine could not start because " + owner.gameObject().name +
                     " is inactive or its component is disabled");
        handle.destroy();
        return {};
    }
    std::unique_ptr<RoutineTask> task = NewTask();
    task->id = ++_nextTaskId;
    task->owner = &owner;
    task->root = handle;
    task->current = handle;
    handle.promise().task = task.get();
    ++owner._routines;
    RoutineTask& ref = *task;
    _tasks.push_back(std::move(task));
    const Coroutine id{ref.id};
    ResumeTask(ref);
    if (ref.done || ref.killed) RemoveFinishedTasks();
    return id;
}

std::unique_ptr<RoutineTask> World::NewTask() {
    if (_spareTasks.empty()) return std::make_unique<RoutineTask>();
    std::unique_ptr<RoutineTask> task = std::move(_spareTasks.back());
    _spareTasks.pop_back();
    *task = RoutineTask{};
    return task;
}

void World::ResumeTask(RoutineTask& task) {
    task.running = true;
    task.wait = {};
    task.current.resume();
    task.running = false;
}

void World::StopRoutine(Component& owner, Coroutine routine) {
    for (auto& task : _tasks) {
        if (task->id == routine.id && task->owner == &owner) {
            task->killed = true;
            ReleaseTask(*task);
        }
    }
    RemoveFinishedTasks();
}

void World::ReleaseTask(RoutineTask& task) {
    if (!task.counted) return;
    task.counted = false;
    --task.owner->_routines;
}

void World::StopRoutines(Component& owner) {
    // Most components own no routine: switching them off or destroying them must not walk
    // every task of the world (a scene going away would be quadratic).
    if (owner._routines == 0) return;
    bool any = false;
    for (auto& task : _tasks) {
        if (task->owner != &owner) continue;
        if (!task->killed) {
            task->killed = true;
            any = true;
        }
        ReleaseTask(*task);  // the owner may be freed before the task is
    }
    if (any) RemoveFinishedTasks();
}

void World::RemoveFinishedTasks() {
    // A task that is running right now (it stopped itself) is destroyed once it suspends.
    if (_routinePass) return;
    for (size_t i = 0; i < _tasks.size();) {
        RoutineTask& task = *_tasks[i];
        if ((task.done || task.killed) && !task.running) {
            // An owner destroyed meanwhile released its tasks already; this one is alive.
            ReleaseTask(task);
            Routine::Handle root = task.root;
            task.root = nullptr;
            std::unique_ptr<RoutineTask> finished = std::move(_tasks[i]);
            _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(i));
            if (root) root.destroy();
            constexpr size_t MAX_SPARE_TASKS = 256;
            if (_spareTasks.size() < MAX_SPARE_TASKS) _spareTasks.push_back(std::move(finished));
        } else {
            ++i;
        }
    }
}

void World::RunRoutines() {
    // Routines started during this pass have waits that began this frame; they wait. Tasks
    // stopped during the pass are freed after it, so indexes stay valid.
    _routinePass = true;
    const size_t count = _tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *_tasks[i];
        if (task.done || task.killed || !WaitIsOver(task.wait)) continue;
        ResumeTask(task);
    }
    _routinePass = false;
    RemoveFinishedTasks();
}

size_t World::RunningRoutineCount() const {
    return _tasks.size();
}
