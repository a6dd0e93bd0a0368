#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

// One address of the device, as dotted (IPv4) or colon (IPv6) text.
struct HostAddress {
    enum class Family { IPv4, IPv6 };
    Family family = Family::IPv4;
    std::string text;
};

// What resolving the device's own host name gave: its addresses in the resolver's order, or
// the reason it failed.
struct HostAddressLookup {
    std::vector<HostAddress> addresses;
    // Empty when the resolution worked (also when it found no address).
    std::string socketError;
};

// Resolves the device's own host name.
class HostResolver {
public:
    virtual ~HostResolver() = default;
    [[nodiscard]] virtual HostAddressLookup ResolveOwnHostName() = 0;
};

// The system's resolver: the host name, looked up as any other name is (hosts file first).
class SystemHostResolver final : public HostResolver {
public:
    [[nodiscard]] HostAddressLookup ResolveOwnHostName() override;
};

// Test double: answers the same lookup every time.
class FixedHostResolver final : public HostResolver {
public:
    explicit FixedHostResolver(HostAddressLookup answer) : answer_(std::move(answer)) {}
    [[nodiscard]] HostAddressLookup ResolveOwnHostName() override { return answer_; }

private:
    HostAddressLookup answer_;
};

// The device as the game sees it, per world: its addresses and the app's version text. A
// world answers no address until a resolver is installed (the desktop installs the
// system's), so nothing asks the network on its behalf unless the program says so.
class DeviceInfo {
public:
    static void InstallResolver(World& world, std::unique_ptr<HostResolver> resolver);
    [[nodiscard]] static HostAddressLookup ResolveOwnHostName();

    // The installed app's version text: the build's version unless a world sets another.
    static void SetAppVersion(World& world, std::string version);
    [[nodiscard]] static std::string AppVersion();
};

}  // namespace engine
