/*
 * Holds files as pairs of name and text in one sorted map, which the file operations and the
 * inspection method Text share. Two public switches stage failures: failWrites stops WriteChecked
 * alone, and unopenable affects ReadChecked alone, so such a file is still found, listed, renamed
 * and removed.
 */
#include "engine/platform/MemoryFolder.h"

#include <utility>

namespace engine {

std::optional<std::string> MemoryFolder::Text(std::string_view name) const {
    const auto found = files_.find(name);
    if (found == files_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool MemoryFolder::ExistsChecked(std::string_view name) {
    return files_.find(name) != files_.end();
}

// The order of the checks decides the error: a name in `unopenable` with no file behind it is
// reported as missing. `text` is assigned only on success. A file of exactly maxBytes passes: with
// a limit of 10, 10 bytes are read and 11 are refused.
Status MemoryFolder::ReadChecked(std::string_view name, std::string& text, std::size_t maxBytes) {
    const auto found = files_.find(name);
    if (found == files_.end()) {
        return Status::Error("no file named " + std::string(name));
    }
    if (unopenable.contains(name)) {
        return Status::Error("cannot open " + std::string(name) + ": Permission denied",
                             Status::Kind::Unavailable);
    }
    if (found->second.size() > maxBytes) {
        return Status::Error(std::string(name) + " is larger than the limit of " +
                             std::to_string(maxBytes) + " bytes");
    }
    text = found->second;
    return Status::Ok();
}

Status MemoryFolder::WriteChecked(std::string_view name, std::string_view text) {
    if (failWrites) {
        return Status::Error(*failWrites);
    }
    files_.insert_or_assign(std::string(name), std::string(text));
    ++writeCount_;
    return Status::Ok();
}

Status MemoryFolder::RemoveChecked(std::string_view name) {
    if (const auto found = files_.find(name); found != files_.end()) {
        files_.erase(found);
    }
    return Status::Ok();
}

Status MemoryFolder::RenameChecked(std::string_view from, std::string_view to) {
    const auto found = files_.find(from);
    if (found == files_.end()) {
        return Status::Error("no file named " + std::string(from));
    }
    // An existing target is not replaced, and renaming a file to its own name fails here too.
    if (files_.contains(to)) {
        return Status::Error("cannot rename " + std::string(from) + " to " + std::string(to) +
                             ": File exists");
    }
    // The text is moved out first because erasing the entry destroys it.
    std::string text = std::move(found->second);
    files_.erase(found);
    files_.emplace(std::string(to), std::move(text));
    return Status::Ok();
}

std::vector<std::string> MemoryFolder::ListChecked() {
    std::vector<std::string> names;
    for (const auto& [name, text] : files_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
