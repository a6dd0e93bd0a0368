#pragma once

#include <cstdint>

namespace engine {

// Names a started routine, to stop it or to wait for it. It never owns the routine and stays
// harmless once the routine has ended. Ids are unique in the process, so a handle never names
// a routine of another world. The null handle is what a refused start returns.
struct RoutineHandle {
    std::uint64_t id = 0;

    [[nodiscard]] constexpr bool IsNull() const noexcept { return id == 0; }
    friend constexpr bool operator==(RoutineHandle, RoutineHandle) noexcept = default;
};

}  // namespace engine
