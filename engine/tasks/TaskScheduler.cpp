/*
 * Carries coroutines across frames by keeping one shared record per task and resuming those whose
 * wait is over. A new task runs at once to its first wait; from then on one pass serves the
 * ordinary waits and another the end-of-frame waits. Both check the owner and the wait before
 * resuming, then collect the tasks that are done or stopped. Resumed code may itself start or stop
 * tasks, so the list can grow during a pass.
 */
#include "engine/tasks/TaskScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

TaskScheduler::TaskScheduler(Time& time, Log& log, ObjectRegistry& registry)
    : time(time), log(log), registry(registry) {}

TaskScheduler::~TaskScheduler() {
    Clear();
}

std::uint64_t TaskScheduler::Frame() const {
    return static_cast<std::uint64_t>(time.FrameCount());
}

TaskHandle TaskScheduler::Start(Task task, std::uint32_t ownerSlot, std::uint32_t ownerGeneration) {
    if (!task.Valid()) return {};
    auto state = std::make_shared<TaskState>();
    state->scheduler = this;
    state->root = task.Release();
    // Must be set before the first resume, because the waits reach the scheduler through this
    // pointer.
    state->root.promise().state = state.get();
    state->current = state->root;
    state->ownerSlot = ownerSlot;
    state->ownerGeneration = ownerGeneration;
    // Added before it runs, so that tasks it starts on its way to the first wait come after it in
    // the list.
    tasks.push_back(state);
    Resume(*state);
    return TaskHandle(state);
}

void TaskScheduler::Stop(TaskHandle& task) {
    if (auto s = task.state.lock()) s->stopped = true;
    task.Reset();
}

bool TaskScheduler::OwnerUsable(const TaskState& state) const {
    if (state.ownerGeneration == 0) return true;
    Object* o = registry.Resolve(state.ownerSlot, state.ownerGeneration);
    if (!o || o->IsDestroyed()) return false;
    auto* c = static_cast<Component*>(o);
    return c->GetGameObject().ActiveInHierarchy();
}

bool TaskScheduler::Ready(const TaskState& s, bool endPass) const {
    const std::uint64_t frame = Frame();
    // A task that suspended earlier in the frame is ready in this frame's end pass. One that
    // suspended inside the end pass has to wait for the next frame's, or a loop on this wait could
    // run twice in one frame.
    if (s.wait == TaskWait::EndOfFrame) return endPass && !(s.suspendFrame == frame && s.suspendedInEndPass);
    if (endPass || frame <= s.suspendFrame) return false;
    switch (s.wait) {
    case TaskWait::None:
    case TaskWait::NextFrame:
        return true;
    // A nanosecond of tolerance: thirty frames of 1/60 s add up to 0.49999999… in binary, and a
    // half-second wait must still end on the thirtieth frame.
    case TaskWait::GameSeconds:
        return time.TimeAsDouble() + 1e-9 >= s.until;
    case TaskWait::RealSeconds:
        return time.UnscaledTimeAsDouble() + 1e-9 >= s.until;
    case TaskWait::Until:
        return s.predicate && s.predicate();
    case TaskWait::While:
        return !s.predicate || !s.predicate();
    case TaskWait::OtherTask: {
        auto other = s.other.lock();
        return !other || other->done || other->stopped;
    }
    case TaskWait::EndOfFrame:
        return false;
    }
    return false;
}

void TaskScheduler::Resume(TaskState& s) {
    // While this is set, passes skip the task and Collect leaves its frame alone, so code inside
    // the task can't cause its own frame to be destroyed under it by a collection.
    s.running = true;
    // The old wait is cleared before resuming, since the coroutine writes its next one during the
    // call.
    s.wait = TaskWait::None;
    s.predicate = nullptr;
    s.current.resume();
    s.running = false;
    if (s.error) {
        try {
            std::rethrow_exception(s.error);
        } catch (const std::exception& e) {
            log.Error("frame task stopped by an exception: {0}", e.what());
        } catch (...) {
            log.Error("frame task stopped by an unknown exception");
        }
        s.error = nullptr;
        s.done = true;
    }
}

void TaskScheduler::ResumeFramePass() {
    // The count is fixed up front so that tasks started during the pass wait for a later one.
    // Indexing and the copied pointer stay valid when such a start makes the vector reallocate.
    const std::size_t n = tasks.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TaskState> s = tasks[i];
        if (s->done || s->stopped || s->running) continue;
        if (!OwnerUsable(*s)) {
            // An inactive owner only holds the task back until a later pass; the task is stopped
            // once the registry no longer finds the owner.
            if (s->ownerGeneration != 0 && !registry.Resolve(s->ownerSlot, s->ownerGeneration))
                s->stopped = true;
            continue;
        }
        if (Ready(*s, false)) Resume(*s);
    }
    Collect();
}

void TaskScheduler::ResumeEndOfFramePass() {
    inEndPass = true;
    const std::size_t n = tasks.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TaskState> s = tasks[i];
        if (s->done || s->stopped || s->running || s->wait != TaskWait::EndOfFrame) continue;
        if (!OwnerUsable(*s)) continue;
        if (Ready(*s, true)) Resume(*s);
    }
    inEndPass = false;
    Collect();
}

void TaskScheduler::Collect() {
    auto finished = [](const std::shared_ptr<TaskState>& s) {
        return (s->done || s->stopped) && !s->running;
    };
    // Destroying a frame can run destructors that stop other tasks, so collect into a side list first.
    std::vector<std::shared_ptr<TaskState>> doomed;
    for (auto& s : tasks)
        if (finished(s)) doomed.push_back(s);
    if (doomed.empty()) return;
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(), finished), tasks.end());
    for (auto& s : doomed) {
        s->stopped = true;
        // The handle is emptied before the frame is destroyed, so code run by destructors can't
        // find it and destroy it again.
        if (s->root) std::exchange(s->root, {}).destroy();
    }
}

void TaskScheduler::Clear() {
    for (auto& s : tasks)
        s->stopped = true;
    std::vector<std::shared_ptr<TaskState>> all;
    all.swap(tasks);
    for (auto& s : all)
        if (s->root && !s->running) std::exchange(s->root, {}).destroy();
}

std::size_t TaskScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& s) { return !s->done && !s->stopped; }));
}

} // namespace Engine
