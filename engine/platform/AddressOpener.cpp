/*
 * Checks web addresses and hands the accepted ones to the opener kept in the world's statics.
 * OpenAddress::Open runs IsOpenableAddress first, so it passes on only addresses that met the
 * rules, and a refusal by either step becomes a logged false.
 */
#include "engine/platform/AddressOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct OpenerStatics {
    std::unique_ptr<AddressOpener> opener = std::make_unique<LogAddressOpener>();
};

// Only `text` is lowered, so `prefix` must be lower case. The size test comes first because
// std::equal reads prefix.size() characters of `text`.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char given) {
               return std::tolower(static_cast<unsigned char>(given)) == wanted;
           });
}

}  // namespace

bool LogAddressOpener::Open(const std::string& address) {
    log::Info("open address: {}", address);
    return true;
}

bool IsOpenableAddress(std::string_view address) noexcept {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses space, tab, line breaks and DEL; bytes from 0x80 up pass, so UTF-8 text is
        // accepted.
        return byte <= 0x20 || byte == 0x7F;
    });
    // A host comes first: not empty, and not the start of a path.
    return clean && !rest.empty() && rest.front() != '/' && rest.front() != '?' &&
           rest.front() != '#';
}

void OpenAddress::InstallOpener(World& world, std::unique_ptr<AddressOpener> opener) {
    world.Statics<OpenerStatics>().opener =
        opener ? std::move(opener) : std::make_unique<LogAddressOpener>();
}

bool OpenAddress::Open(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        log::Warning("not opening '{}': only http and https addresses are opened", address);
        return false;
    }
    if (!World::Require().Statics<OpenerStatics>().opener->Open(address)) {
        log::Warning("could not open '{}'", address);
        return false;
    }
    return true;
}

}  // namespace engine
