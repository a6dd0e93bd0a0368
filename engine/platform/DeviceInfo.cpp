/*
 * Answers questions about the device from state kept per world: an optional host resolver and an
 * optional version text. The setters take the world they change, while the readers go through
 * World::Require() and so need a current world. SystemHostResolver asks the operating system for
 * the host name, resolves it, and turns each IPv4 or IPv6 entry into text through AddressOf.
 */
#include "engine/platform/DeviceInfo.h"

#include <arpa/inet.h>
#include <array>
#include <cstring>
#include <netdb.h>
#include <optional>
#include <unistd.h>

#include "engine/core/World.h"

#ifndef BRAMO_APP_VERSION
#error "BRAMO_APP_VERSION names the build's version"
#endif

namespace engine {
namespace {

struct DeviceStatics {
    std::unique_ptr<HostResolver> resolver;
    std::optional<std::string> appVersion;
};

DeviceStatics& Current() {
    return World::Require().Statics<DeviceStatics>();
}

// The address of one resolver entry as text, when it is of a family the game knows.
std::optional<HostAddress> AddressOf(const addrinfo& entry) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (entry.ai_family == AF_INET) {
        sockaddr_in address{};
        // Copying into a typed local avoids reading the generic socket address through a pointer
        // to another type.
        std::memcpy(&address, entry.ai_addr, sizeof address);
        if (inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size()) != nullptr) {
            return HostAddress{HostAddress::Family::IPv4, text.data()};
        }
    } else if (entry.ai_family == AF_INET6) {
        sockaddr_in6 address{};
        std::memcpy(&address, entry.ai_addr, sizeof address);
        if (inet_ntop(AF_INET6, &address.sin6_addr, text.data(), text.size()) != nullptr) {
            return HostAddress{HostAddress::Family::IPv6, text.data()};
        }
    }
    return std::nullopt;
}

}  // namespace

HostAddressLookup SystemHostResolver::ResolveOwnHostName() {
    HostAddressLookup lookup;
    std::array<char, 256> name{};
    // The last byte is held back and stays zero, so the name is terminated even when the system
    // cuts a long one at 255 bytes.
    if (gethostname(name.data(), name.size() - 1) != 0) {
        lookup.socketError = "the host name is unknown";
        return lookup;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Asking for one socket type keeps the resolver from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int failed = getaddrinfo(name.data(), nullptr, &hints, &found); failed != 0) {
        lookup.socketError = gai_strerror(failed);
        return lookup;
    }
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (std::optional<HostAddress> address = AddressOf(*entry)) {
            lookup.addresses.push_back(std::move(*address));
        }
    }
    freeaddrinfo(found);
    return lookup;
}

void DeviceInfo::InstallResolver(World& world, std::unique_ptr<HostResolver> resolver) {
    world.Statics<DeviceStatics>().resolver = std::move(resolver);
}

HostAddressLookup DeviceInfo::ResolveOwnHostName() {
    DeviceStatics& statics = Current();
    // Without a resolver the result has no address and no error, the same as a lookup that worked
    // but found nothing.
    return statics.resolver ? statics.resolver->ResolveOwnHostName() : HostAddressLookup{};
}

void DeviceInfo::SetAppVersion(World& world, std::string version) {
    world.Statics<DeviceStatics>().appVersion = std::move(version);
}

std::string DeviceInfo::AppVersion() {
    const DeviceStatics& statics = Current();
    return statics.appVersion.value_or(BRAMO_APP_VERSION);
}

}  // namespace engine
