#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace marvek {

/// What a task waits for. Made by the functions at the end of this file.
class Wait {
public:
    /// The point of the frame at which a task goes on.
    enum class Phase { Frame, PhysicsStep, EndOfFrame };

    explicit Wait(Phase phase = Phase::Frame, std::function<bool()> isOver = {});

    bool IsOver(Phase now) const;

private:
    Phase phase_;
    long long startFrame_;
    std::function<bool()> isOver_;
};

/// Work that waits: a coroutine that may `co_await` a `Wait` or another task. `Component::StartRoutine` runs one.
///
///     Task Door::Slam() {
///         co_await Seconds(2);
///         Close();
///     }
///
/// Take parameters by value, and make it a member function rather than a lambda: captures do not outlive the call.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(Wait next) {
            wait = std::move(next);
            return {};
        }

        struct InnerAwaiter {
            promise_type& outer;
            bool await_ready() const { return Advance(outer.inner); }
            void await_suspend(Handle) const {}
            void await_resume() const { outer.FinishInner(); }
        };

        InnerAwaiter await_transform(Task task) {
            inner = std::exchange(task.handle_, {});
            return {*this};
        }

        ~promise_type();
        void FinishInner();

        Wait wait;
        Handle inner;  ///< the task that this one awaits, if any
        std::exception_ptr error;
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    ~Task();

    bool Done() const { return !handle_ || handle_.done(); }
    bool IsDue(Wait::Phase now) const;

    /// Runs up to the next wait or the end, and passes on what the task throws.
    void Resume();

private:
    explicit Task(Handle handle) : handle_(handle) {}

    /// True when the task has ended.
    static bool Advance(Handle task);

    Handle handle_;
};

Wait NextFrame();
Wait NextPhysicsStep();

/// After this frame has been drawn.
Wait EndOfFrame();

/// In game time; at least until the next frame.
Wait Seconds(float seconds);

/// Asks once a frame, from the next frame on.
Wait Until(std::function<bool()> condition);

}  // namespace marvek
