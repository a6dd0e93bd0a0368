#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/fields/Status.h"
#include "engine/platform/CredentialStore.h"

namespace engine {

// How long choosing a store waits for a Secret Service to answer.
inline constexpr std::chrono::milliseconds kSecretServiceProbeTimeout{2000};

// `value` written for a D-Bus address: every byte outside [-0-9A-Za-z_/.\*] as %XX.
[[nodiscard]] std::string EscapeAddressValue(std::string_view value);

// Address of the session bus named by the environment: $DBUS_SESSION_BUS_ADDRESS, else the
// per-user socket $XDG_RUNTIME_DIR/bus when it exists; empty when there is none. Nothing is
// started to find one.
[[nodiscard]] std::string SessionBusAddressFrom(const CredentialEnvironment& environment);
// The same address for this process's environment.
[[nodiscard]] std::string SessionBusAddress();

// Checks, on a private connection to the bus at `address`, that a Secret Service answers
// within `timeout` (starting one the bus knows how to start). The whole check, connecting
// included, gives up when the time runs out.
Status ProbeSecretService(const std::string& address, std::chrono::milliseconds timeout);

}  // namespace engine
