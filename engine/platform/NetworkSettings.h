#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// The Android intent that opens the device's wireless settings.
inline constexpr std::string_view kIntentClass = "android.content.Intent";
inline constexpr std::string_view kWirelessSettingsAction = "android.settings.WIRELESS_SETTINGS";

// A desktop program that shows the network settings, with its fixed arguments.
struct SettingsCommand {
    std::filesystem::path program;
    std::vector<std::string> arguments;
};

// Folders searched for the known programs: fixed system folders, never the PATH of the
// environment, so nothing from outside decides what runs.
[[nodiscard]] std::vector<std::filesystem::path> SystemProgramFolders();

// The first known network-settings program (GNOME, KDE, NetworkManager's editor) present and
// executable in `folders`, or none.
[[nodiscard]] std::optional<SettingsCommand> FindNetworkSettingsCommand(
    const std::vector<std::filesystem::path>& folders);

// Starts `command` as a process of its own, without a shell and without waiting for it.
// False (with the reason logged) when it did not start.
bool StartDetached(const SettingsCommand& command);

// Lets the activity's "startActivity" with a wireless-settings intent open the desktop's
// network settings from `folders`; with no known program there, the call is logged.
void OpenNetworkSettingsOnStartActivity(World& world, std::vector<std::filesystem::path> folders);

}  // namespace engine
