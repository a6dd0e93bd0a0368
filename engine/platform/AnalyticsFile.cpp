/*
 * Appends events to a file as JSON lines, opening and closing the file for each one. Record makes
 * the folder, formats the line and hands it to AppendLine; a failure at any step goes to Report.
 * The failing_ flag links the two: Report sets it and logs more quietly while it is set, and the
 * next good write clears it.
 */
#include "engine/platform/AnalyticsFile.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// One write call per line where the system allows it, so lines of two processes never mix.
Status AppendLine(const std::filesystem::path& file, std::string_view line) {
    int descriptor = -1;
    if (Status opened = OpenPrivateAppend(file, descriptor); !opened.ok()) {
        return opened;
    }
    std::error_code error;
    while (!line.empty()) {
        // write may take only part of the line; the loop sends the rest, and a call interrupted by
        // a signal is repeated.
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
    // An earlier write error is kept; a failing close counts only when the writes worked.
    if (::close(descriptor) != 0 && !error) {
        error = LastError();
    }
    return error ? Status::Error(error.message()) : Status::Ok();
}

}  // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path folder, Clock now)
    : folder_(std::move(folder)), now_(std::move(now)) {
    // An empty folder leaves file_ empty, which is how Record knows there is nowhere to write.
    if (!folder_.empty()) {
        file_ = folder_ / kFileName;
    }
}

void AnalyticsFile::Record(const AnalyticsEvent& event) {
    if (file_.empty()) {
        Report(event, "there is no data folder");
        return;
    }
    // Repeated for each event, so a folder removed while the game runs is made again.
    if (const Status made = CreatePrivateFolders(folder_); !made.ok()) {
        Report(event, "its folder cannot be made: " + made.message());
        return;
    }
    std::string line = DumpCompact(AnalyticsEventJson(event, FormatUtcTime(now_())));
    // Added before the write so that text and line end go out together.
    line += '\n';
    if (const Status appended = AppendLine(file_, line); !appended.ok()) {
        Report(event, appended.message());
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
