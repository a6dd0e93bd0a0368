#include "engine/platform/AnalyticsFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Makes the folder when it is missing; one this makes is the user's alone.
std::error_code EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return {};
    }
    if (!std::filesystem::create_directories(folder, error)) {
        return error ? error : std::make_error_code(std::errc::not_a_directory);
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    return error;
}

// One write call per line where the system allows it, so lines of two processes never mix.
std::error_code AppendLine(const std::filesystem::path& file, std::string_view line) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return LastError();
    }
    std::error_code error;
    while (!line.empty()) {
        const ssize_t written = ::write(descriptor, line.data(), line.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = LastError();
            break;
        }
        line.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::close(descriptor) != 0 && !error) {
        error = LastError();
    }
    return error;
}

}  // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path folder, Clock now)
    : folder_(std::move(folder)), now_(std::move(now)) {
    if (!folder_.empty()) {
        file_ = folder_ / kFileName;
    }
}

void AnalyticsFile::Record(const AnalyticsEvent& event) {
    if (file_.empty()) {
        Report(event, "there is no data folder");
        return;
    }
    if (const std::error_code error = EnsureFolder(folder_)) {
        Report(event, "its folder cannot be made: " + error.message());
        return;
    }
    std::string line = DumpCompact(AnalyticsEventJson(event, FormatUtcTime(now_())));
    line += '\n';
    if (const std::error_code error = AppendLine(file_, line)) {
        Report(event, error.message());
        return;
    }
    if (failing_) {
        failing_ = false;
        log::Info("Analytics events are written to {} again", file_.string());
    }
}

void AnalyticsFile::Report(const AnalyticsEvent& event, std::string_view reason) {
    if (failing_) {
        log::Debug("Analytics event '{}' was not written: {}", event.name, reason);
        return;
    }
    failing_ = true;
    log::Error(
        "Analytics event '{}' was not written to {}: {}; later failures are not reported "
        "until a write works",
        event.name, file_.empty() ? std::string("the analytics file") : file_.string(), reason);
}

}  // namespace engine
