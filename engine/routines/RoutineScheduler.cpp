#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Process-wide, so that a handle never names a routine of another world.
std::uint64_t lastRoutineId = 0;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    // Owners are torn down before a world's state goes, which ends their routines; this only
    // frees what a broken owner left behind.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].executing) {
            Routine dead = std::move(entries_[i].routine);
        }
    }
}

RoutineScheduler& RoutineScheduler::Of(World& world) {
    RoutineScheduler& scheduler = world.Statics<RoutineScheduler>();
    if (scheduler.world_ == nullptr) {
        scheduler.Attach(world);
    }
    return scheduler;
}

bool RoutineScheduler::Hosts(const Behaviour& owner) noexcept {
    return owner.gameObject()->activeInHierarchy() && !owner.isBeingDestroyed();
}

void RoutineScheduler::Attach(World& world) {
    world_ = &world;
    // Both live as long as the world; the scheduler goes with the world's state.
    world.AddFrameHook(FramePhase::Routines, [this] { RunPass(); });
    // Disabling a behaviour alone leaves its routines running.
    world.AddBehaviourStoppedHandler([this](Behaviour& behaviour) {
        if (!Hosts(behaviour)) {
            StopAll(behaviour);
        }
    });
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine) {
        log::Warning("Routine of {} on '{}' not started: it was moved away", owner.type().name,
                     owner.name());
        return {};
    }
    if (!Hosts(owner)) {
        log::Warning("Routine of {} on '{}' not started: its object is not active",
                     owner.type().name, owner.name());
        return {};
    }
    const RoutineHandle handle{++lastRoutineId};
    Routine::promise_type& promise = routine.handle_.promise();
    promise.scheduler_ = this;
    promise.handle_ = handle;
    const std::coroutine_handle<> first = routine.handle_;
    entries_.push_back(Entry{handle, owner.id(), std::move(routine), 0, false, false, {}});
    ++running_;
    ++perOwner_[owner.id()];
    Resume(entries_.size() - 1, first);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (const auto index = IndexOf(handle)) {
        End(*index);
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    if (!perOwner_.contains(owner.id())) {
        return;
    }
    // Destructors of the ended frames may start routines; those are not this call's business.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].owner == owner.id()) {
            End(i);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const noexcept {
    const auto index = IndexOf(handle);
    return index && !entries_[*index].ended;
}

void RoutineScheduler::RunPass() {
    // Routines started during the pass land past `count`; they ran when started.
    const std::size_t count = entries_.size();
    const std::int64_t frame = world_->clock().frameCount;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (!entry.ended && !entry.executing && entry.pollFrom <= frame) {
            Poll(i);
        }
    }
    if (sweepDue_) {
        sweepDue_ = false;
        std::erase_if(entries_, [](const Entry& entry) { return entry.ended && !entry.executing; });
    }
}

void RoutineScheduler::Poll(std::size_t index) {
    // A routine polled here has an owner on an active object: the world's notice that a
    // behaviour's object was deactivated or that it went away ends its routines at that moment.
    Entry& entry = entries_[index];
    Routine::promise_type& root = entry.routine.handle_.promise();
    bool ready = false;
    try {
        ready = root.poll_(root.wait_, world_->clock());
    } catch (...) {
        Report(entry, std::current_exception());
        End(index);
        return;
    }
    if (ready) {
        const std::coroutine_handle<> frame = std::exchange(root.suspended_, {});
        root.wait_ = nullptr;
        root.poll_ = nullptr;
        Resume(index, frame);
    }
}

void RoutineScheduler::Resume(std::size_t index, std::coroutine_handle<> frame) {
    entries_[index].executing = true;
    frame.resume();
    // The routine may have started others, which can move the list.
    Entry& entry = entries_[index];
    entry.executing = false;
    entry.pollFrom = world_->clock().frameCount + 1;
    if (entry.ended) {
        // Stopped while it ran: its frame goes now that it is suspended.
        Routine dead = std::move(entry.routine);
        return;
    }
    const Routine::Handle root = entry.routine.handle_;
    if (!root.done()) {
        return;
    }
    if (root.promise().error_) {
        Report(entry, root.promise().error_);
    }
    Finish(index);
}

void RoutineScheduler::Finish(std::size_t index) {
    std::vector<RoutineHandle> waiters = std::move(entries_[index].waiters);
    End(index);
    for (const RoutineHandle waiter : waiters) {
        const auto at = IndexOf(waiter);
        if (at && !entries_[*at].ended && !entries_[*at].executing) {
            Poll(*at);
        }
    }
}

void RoutineScheduler::End(std::size_t index) {
    Entry& entry = entries_[index];
    if (entry.ended) {
        return;
    }
    entry.ended = true;
    sweepDue_ = true;
    --running_;
    if (const auto owned = perOwner_.find(entry.owner);
        owned != perOwner_.end() && --owned->second == 0) {
        perOwner_.erase(owned);
    }
    if (!entry.executing) {
        // The destructors of its locals run here and may reach back into the scheduler, so
        // the entry is not touched again.
        Routine dead = std::move(entry.routine);
    }
}

void RoutineScheduler::Report(const Entry& entry, const std::exception_ptr& error) const {
    const Behaviour* owner = OwnerOf(entry);
    const std::string type = owner != nullptr ? owner->type().name : "a destroyed behaviour";
    const std::string name = owner != nullptr ? owner->name() : "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& escaped) {
        log::Error("Routine of {} on '{}' failed: {}", type, name, escaped.what());
    } catch (...) {
        log::Error("Routine of {} on '{}' failed with an unknown exception", type, name);
    }
}

std::optional<std::size_t> RoutineScheduler::IndexOf(RoutineHandle handle) const noexcept {
    const auto found =
        std::lower_bound(entries_.begin(), entries_.end(), handle.id,
                         [](const Entry& entry, std::uint64_t id) { return entry.handle.id < id; });
    if (handle.IsNull() || found == entries_.end() || found->handle != handle) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - entries_.begin());
}

Behaviour* RoutineScheduler::OwnerOf(const Entry& entry) const noexcept {
    // The id was taken from a behaviour and a reused slot never matches its generation.
    return static_cast<Behaviour*>(Object::Resolve(entry.owner));
}

void RoutineScheduler::AddWaiter(RoutineHandle awaited, RoutineHandle waiter) {
    if (const auto index = IndexOf(awaited)) {
        entries_[*index].waiters.push_back(waiter);
    }
}

// --- Awaiting a started routine ------------------------------------------------------------

bool Routine::promise_type::HandleAwaiter::Poll(void* erased, const FrameClock& /*clock*/) {
    return static_cast<HandleAwaiter*>(erased)->await_ready();
}

bool Routine::promise_type::HandleAwaiter::await_ready() const noexcept {
    return scheduler == nullptr || !scheduler->IsRunning(started);
}

void Routine::promise_type::HandleAwaiter::await_suspend(Handle suspended) {
    promise_type& root = *suspended.promise().root_;
    root.Suspend(suspended, this, &Poll);
    scheduler->AddWaiter(started, root.handle_);
}

}  // namespace engine
