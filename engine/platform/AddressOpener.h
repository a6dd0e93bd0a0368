#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class World;

// What opens a web address outside the game (the desktop's browser).
class AddressOpener {
public:
    virtual ~AddressOpener() = default;

    // Opens an address already checked by OpenAddress; false when it could not.
    virtual bool Open(const std::string& address) = 0;
};

// Writes each address as a log line: headless runs.
class LogAddressOpener final : public AddressOpener {
public:
    bool Open(const std::string& address) override;
};

// Test double: remembers every address, in order.
class AddressRecorder final : public AddressOpener {
public:
    bool Open(const std::string& address) override {
        opened_.push_back(address);
        return true;
    }
    [[nodiscard]] const std::vector<std::string>& opened() const noexcept { return opened_; }

private:
    std::vector<std::string> opened_;
};

// Web addresses the game may hand to the system: http or https, with a host, without spaces
// or control characters. Anything else (a file, a script, another program's scheme) could
// make the system run something other than a browser.
[[nodiscard]] bool IsOpenableAddress(std::string_view address) noexcept;

// Opening addresses from the current world, through its opener (a LogAddressOpener until one
// is installed).
class OpenAddress {
public:
    template <class T>
    static T& Install(World& world, std::unique_ptr<T> opener) {
        T& installed = *opener;
        InstallOpener(world, std::move(opener));
        return installed;
    }

    // Opens `address` when it is openable; false (and logged) when it is refused or fails.
    static bool Open(const std::string& address);

private:
    static void InstallOpener(World& world, std::unique_ptr<AddressOpener> opener);
};

}  // namespace engine
