#pragma once

#include "engine/tasks/Task.h"

#include <memory>
#include <vector>

namespace Engine {

class Time;
class Log;
class ObjectRegistry;

// Runs the frame tasks of a context. Tasks are resumed in the order they were started; a task
// started during a pass is first resumed in a later pass. Stopping a task (directly, or because its
// owner went) only marks it: its coroutine frame is destroyed at the next pass or collection, never
// while it is executing. An exception escaping a task is logged and ends that task.
class TaskScheduler {
public:
    TaskScheduler(Time& time, Log& log, ObjectRegistry& registry);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Starts a task for the owner given by registry slot and generation; runs it up to its first wait.
    TaskHandle Start(Task task, std::uint32_t ownerSlot, std::uint32_t ownerGeneration);
    void Stop(TaskHandle& task);

    // The pass after Update: resumes tasks waiting on frames, time, conditions or other tasks.
    void ResumeFramePass();
    // The pass at the end of the frame: resumes tasks waiting for the end of the frame.
    void ResumeEndOfFramePass();
    // Destroys the frames of stopped and finished tasks.
    void Collect();
    // Destroys every task (at shutdown).
    void Clear();

    std::size_t RunningCount() const;
    const Time& GetTime() const { return time; }
    std::uint64_t Frame() const;
    bool InEndPass() const { return inEndPass; }

private:
    void Resume(TaskState& state);
    bool Ready(const TaskState& state, bool endPass) const;
    bool OwnerUsable(const TaskState& state) const;

    Time& time;
    Log& log;
    ObjectRegistry& registry;
    std::vector<std::shared_ptr<TaskState>> tasks;
    bool inEndPass = false;
};

} // namespace Engine
