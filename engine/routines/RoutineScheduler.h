#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class World;

// The running routines of one world, each owned by the behaviour it was started on. Once per
// frame, in the routines phase, it polls the wait of every routine in the order they were
// started and resumes those whose wait is over. A routine is polled first in the frame after
// it last ran, so one started or resumed during a pass waits for the next frame.
//
// A routine ends when it returns, when an exception escapes it (logged with its owner), when
// it is stopped, or when its owner's object is deactivated or the owner is destroyed. Disabling
// the owner alone does not end it: it goes on running while the owner is disabled. Ending
// destroys its frame, so the destructors of its locals run, and those of every routine it
// awaits directly. A frame that is running when its routine is stopped is destroyed at its
// next suspension. Ended routines are swept from the list after the pass.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler of `world`, joined to its frame on first use.
    [[nodiscard]] static RoutineScheduler& Of(World& world);

    // Takes the routine and runs it up to its first suspension before returning. Refused with
    // a warning (and the routine destroyed unrun) when the owner's object is not active in the
    // hierarchy or the owner is being destroyed; a disabled owner may start routines.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    // Ends the routine; nothing happens for one that has already ended.
    void Stop(RoutineHandle handle);
    // Ends every routine started on `owner`.
    void StopAll(const Behaviour& owner);

    [[nodiscard]] bool IsRunning(RoutineHandle handle) const noexcept;
    // Routines that have not ended.
    [[nodiscard]] std::size_t runningCount() const noexcept { return running_; }

private:
    friend class Routine::promise_type;

    struct Entry {
        RoutineHandle handle;
        ObjectId owner;
        Routine routine;
        // The first frame whose pass may poll it.
        std::int64_t pollFrom = 0;
        // Its frame is on the call stack.
        bool executing = false;
        bool ended = false;
        // Routines suspended on this one's handle, resumed as soon as it finishes.
        std::vector<RoutineHandle> waiters;
    };

    // Whether routines may run on `owner`: its object is active and it is not going away.
    [[nodiscard]] static bool Hosts(const Behaviour& owner) noexcept;
    void Attach(World& world);
    // One pass of the routines phase.
    void RunPass();
    // Polls the entry's wait and resumes it when the wait is over.
    void Poll(std::size_t index);
    // Resumes `frame` of the entry's chain and deals with how it suspended or ended.
    void Resume(std::size_t index, std::coroutine_handle<> frame);
    void Finish(std::size_t index);
    void End(std::size_t index);
    void Report(const Entry& entry, const std::exception_ptr& error) const;
    [[nodiscard]] std::optional<std::size_t> IndexOf(RoutineHandle handle) const noexcept;
    [[nodiscard]] Behaviour* OwnerOf(const Entry& entry) const noexcept;
    void AddWaiter(RoutineHandle awaited, RoutineHandle waiter);

    World* world_ = nullptr;
    // In start order, which is also id order.
    std::vector<Entry> entries_;
    // Running routines per owner, so the many behaviours that stop without any cost little.
    std::unordered_map<ObjectId, std::uint32_t> perOwner_;
    std::size_t running_ = 0;
    bool sweepDue_ = false;
};

}  // namespace engine
