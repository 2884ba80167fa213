#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class TaskScheduler;
struct TaskState;

// Waits a frame task can co_await. Every wait lasts at least until the next frame, except
// WaitForEndOfFrame, which resumes in the end-of-frame pass of the same frame.
struct WaitForSeconds {
    float seconds; // of game time: scaled, so a time scale of 0 holds it
};
struct WaitForSecondsRealtime {
    float seconds; // of real time: runs on while the game is paused
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate; // checked once a frame after Update; resumes when true
};
struct WaitWhile {
    std::function<bool()> predicate; // resumes when false
};

class TaskHandle;

// A frame task: a C++20 coroutine that runs across frames. Start it with Component::StartCoroutine;
// inside, `co_await` one of the waits above, another Task (which runs nested, at once, and resumes
// the caller when it finishes), or a TaskHandle (waits until that independent task has ended).
// A Task is lazy and owns its coroutine until it is started or awaited.
//
// A task only resumes while its owner exists and is active; anything else it refers to may have
// gone during a wait, so tasks hold handles and check them after every co_await.
class Task {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType h) noexcept;
        void await_resume() const noexcept {}
    };

    struct WaitAwaiter {
        TaskState* state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const noexcept;
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        HandleType child;
        explicit NestedAwaiter(HandleType c) : child(c) {}
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(HandleType parent) noexcept;
        void await_resume() const noexcept {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
    };

    struct promise_type {
        TaskState* state = nullptr;
        std::coroutine_handle<> parent;

        Task get_return_object() { return Task(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitUntil&& w);
        WaitAwaiter await_transform(WaitWhile&& w);
        WaitAwaiter await_transform(const TaskHandle& other);
        NestedAwaiter await_transform(Task&& nested);
    };

    Task() = default;
    explicit Task(HandleType h) : handle(h) {}
    Task(Task&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle); }
    HandleType Release() { return std::exchange(handle, {}); }

private:
    HandleType handle;
};

enum class TaskWait : std::uint8_t {
    None,
    NextFrame,
    GameSeconds,
    RealSeconds,
    EndOfFrame,
    Until,
    While,
    OtherTask
};

// The scheduler's record of one running task (its outermost coroutine and what it waits for).
struct TaskState {
    TaskScheduler* scheduler = nullptr;
    Task::HandleType root;
    std::coroutine_handle<> current;
    // The owner, as registry slot and generation (so this header needs no component types);
    // generation 0 means the task has no owner.
    std::uint32_t ownerSlot = 0;
    std::uint32_t ownerGeneration = 0;
    TaskWait wait = TaskWait::None;
    double until = 0;
    std::function<bool()> predicate;
    std::weak_ptr<TaskState> other;
    std::uint64_t suspendFrame = 0;
    bool suspendedInEndPass = false;
    bool done = false;
    bool stopped = false;
    bool running = false;
    std::exception_ptr error;
};

// Refers to a started task; empty once the task has finished or been stopped.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> s) : state(std::move(s)) {}
    bool IsRunning() const {
        auto s = state.lock();
        return s && !s->done && !s->stopped;
    }
    explicit operator bool() const { return IsRunning(); }
    void Reset() { state.reset(); }

private:
    friend class TaskScheduler;
    friend class Component;
    friend struct Task::promise_type;
    std::weak_ptr<TaskState> state;
};

} // namespace Engine
