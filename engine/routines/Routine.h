#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/routines/PolledWait.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class RoutineScheduler;

// The return type of a resumable routine: a coroutine that suspends on frame waits
// (`co_await NextFrame()`, `WaitForSeconds`, any PolledWait), on another routine, or on the
// handle of a started one. A Routine owns its coroutine frame and runs nothing by itself:
// StartRoutine hands it to the world's scheduler. Dropping one that was never started frees
// the frame without running a line of it.
//
// A routine reads its state through parameters or members of its behaviour. A lambda's
// captures live in the lambda object, not in the frame, so a lambda coroutine must outlive
// the routine it made.
class [[nodiscard]] Routine {
public:
    class promise_type;

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Holds a frame; false once moved from.
    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) noexcept : handle_(handle) {}
    // Destroys the frame and with it every local that is alive in it.
    void Reset() noexcept {
        if (handle_) {
            std::exchange(handle_, {}).destroy();
        }
    }

    Handle handle_;
};

// The coroutine's promise. A started routine and the routines it awaits directly form one
// chain: the started one (the root) records which frame of the chain is suspended and on what
// wait, and the scheduler polls that wait and resumes that frame.
class Routine::promise_type {
public:
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    // A routine runs only once started.
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return FinalAwaiter{}; }
    void return_void() noexcept {}
    // Kept for whoever awaits this routine, or for the scheduler to report.
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    // Waits polled once a frame. An lvalue wait is polled in place, a temporary is kept in
    // the frame until the routine resumes.
    template <class W>
    requires PolledWait<std::remove_reference_t<W>>
    auto await_transform(W&& wait) { return WaitAwaiter<W>{std::forward<W>(wait)}; }
    // Runs `child` at once as part of this routine, which resumes when the child ends, and in
    // the same frame. An exception escaping the child comes out of the `co_await`.
    auto await_transform(Routine child) noexcept { return ChildAwaiter{std::move(child)}; }
    // Resumes when the started routine ends: in the same frame when it finishes, at the next
    // poll when it is stopped. A handle that names no running routine does not suspend. The
    // started routine has its own owner and handle: stopping this one leaves it running.
    auto await_transform(RoutineHandle started) noexcept {
        return HandleAwaiter{root_->scheduler_, started};
    }

private:
    friend class RoutineScheduler;

    using PollFunction = bool (*)(void* wait, const FrameClock& clock);

    template <class W>
    struct WaitAwaiter {
        // A value for temporaries, a reference for lvalues.
        W wait;

        static bool Poll(void* erased, const FrameClock& clock) {
            return PollWait(*static_cast<std::remove_reference_t<W>*>(erased), clock);
        }
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        void await_suspend(Handle suspended) noexcept {
            void* erased = const_cast<void*>(static_cast<const void*>(std::addressof(wait)));
            suspended.promise().root_->Suspend(suspended, erased, &Poll);
        }
        decltype(auto) await_resume() {
            if constexpr (requires { wait.result(); }) {
                return wait.result();
            }
        }
    };

    struct ChildAwaiter {
        Routine child;

        [[nodiscard]] bool await_ready() const noexcept { return !child.handle_; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            promise_type& promise = child.handle_.promise();
            promise.root_ = parent.promise().root_;
            promise.parent_ = parent;
            return child.handle_;
        }
        void await_resume() const {
            if (child.handle_ && child.handle_.promise().error_) {
                std::rethrow_exception(child.handle_.promise().error_);
            }
        }
    };

    struct HandleAwaiter {
        RoutineScheduler* scheduler;
        RoutineHandle started;

        static bool Poll(void* erased, const FrameClock& clock);
        [[nodiscard]] bool await_ready() const noexcept;
        void await_suspend(Handle suspended);
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        // A child hands control back to the routine that awaits it; the root returns to
        // whoever resumed it.
        std::coroutine_handle<> await_suspend(Handle ending) noexcept {
            if (Handle parent = ending.promise().parent_) {
                return parent;
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    // On the root: `frame` suspended on `wait`.
    void Suspend(Handle frame, void* wait, PollFunction poll) noexcept {
        suspended_ = frame;
        wait_ = wait;
        poll_ = poll;
    }

    // The started routine of this chain (this promise, for the root).
    promise_type* root_ = this;
    // For a child: the routine awaiting it.
    Handle parent_;
    std::exception_ptr error_;

    // Kept on the root only.
    Handle suspended_;
    void* wait_ = nullptr;
    PollFunction poll_ = nullptr;
    RoutineScheduler* scheduler_ = nullptr;
    RoutineHandle handle_;
};

}  // namespace engine
