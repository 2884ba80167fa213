/*
 * Ties the suspension of coroutines to the scheduler's record of a task. A wait notes in the
 * shared TaskState what it waits for, then, on suspending, the frame and the handle to resume.
 * Nested tasks use their caller's record, so `current` moves down to the child and back to the
 * parent while the scheduler sees a single task.
 */
#include "engine/tasks/Task.h"

#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Time.h"

namespace Engine {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(HandleType h) noexcept {
    promise_type& p = h.promise();
    TaskState* state = p.state;
    // With an error recorded the parent is not resumed: control goes back to the scheduler, which
    // logs the error and ends the whole chain.
    if (state && p.parent && !state->error) {
        state->current = p.parent;
        return p.parent;
    }
    if (state) state->done = true;
    return std::noop_coroutine();
}

void Task::WaitAwaiter::await_suspend(std::coroutine_handle<> h) const noexcept {
    state->current = h;
    state->suspendFrame = state->scheduler->Frame();
    state->suspendedInEndPass = state->scheduler->InEndPass();
}

std::coroutine_handle<> Task::NestedAwaiter::await_suspend(HandleType parent) noexcept {
    TaskState* state = parent.promise().state;
    // The child needs the state before it runs, as its own waits write to it. Returning its handle
    // then starts it at once.
    child.promise().state = state;
    child.promise().parent = parent;
    state->current = child;
    return child;
}

void Task::promise_type::unhandled_exception() noexcept {
    if (state) state->error = std::current_exception();
}

Task::WaitAwaiter Task::promise_type::await_transform(WaitForSeconds w) {
    state->wait = TaskWait::GameSeconds;
    // Stored as a deadline, not a countdown: a wait of 0.5 begun at 10.0 ends at 10.5.
    state->until = state->scheduler->GetTime().TimeAsDouble() + static_cast<double>(w.seconds);
    return {state};
}

Task::WaitAwaiter Task::promise_type::await_transform(WaitForSecondsRealtime w) {
    state->wait = TaskWait::RealSeconds;
    state->until = state->scheduler->GetTime().UnscaledTimeAsDouble() + static_cast<double>(w.seconds);
    return {state};
}

Task::WaitAwaiter Task::promise_type::await_transform(NextFrame) {
    state->wait = TaskWait::NextFrame;
    return {state};
}

Task::WaitAwaiter Task::promise_type::await_transform(WaitForEndOfFrame) {
    state->wait = TaskWait::EndOfFrame;
    return {state};
}

Task::WaitAwaiter Task::promise_type::await_transform(WaitUntil&& w) {
    state->wait = TaskWait::Until;
    state->predicate = std::move(w.predicate);
    return {state};
}

Task::WaitAwaiter Task::promise_type::await_transform(WaitWhile&& w) {
    state->wait = TaskWait::While;
    state->predicate = std::move(w.predicate);
    return {state};
}

Task::WaitAwaiter Task::promise_type::await_transform(const TaskHandle& other) {
    state->wait = TaskWait::OtherTask;
    state->other = other.state;
    return {state};
}

Task::NestedAwaiter Task::promise_type::await_transform(Task&& nested) {
    return NestedAwaiter{nested.Release()};
}

} // namespace Engine
