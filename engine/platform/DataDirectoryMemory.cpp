/*
 * Holds files as strings in a map, so that reads, writes and removals work without touching a
 * disk.
 */
#include "engine/platform/DataDirectoryMemory.h"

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

Status MemoryFolder::ReadChecked(std::string_view name, std::string& text, std::size_t maxBytes) {
    const auto found = files_.find(name);
    if (found == files_.end()) {
        return Status::Error("no file named " + std::string(name));
    }
    // A file of exactly `maxBytes` still passes; a failure leaves `text` as it came, which
    // FileFolder::Read has already emptied.
    if (found->second.size() > maxBytes) {
        return Status::Error(std::string(name) + " is larger than the limit of " +
                             std::to_string(maxBytes) + " bytes");
    }
    text = found->second;
    return Status::Ok();
}

Status MemoryFolder::WriteChecked(std::string_view name, std::string_view text) {
    // A set failWrites makes the write fail with its text, before the map or the count changes.
    if (failWrites) {
        return Status::Error(*failWrites);
    }
    files_.insert_or_assign(std::string(name), std::string(text));
    ++writeCount_;
    return Status::Ok();
}

Status MemoryFolder::RemoveChecked(std::string_view name) {
    // An absent name skips the erase and still succeeds.
    if (const auto found = files_.find(name); found != files_.end()) {
        files_.erase(found);
    }
    return Status::Ok();
}

}  // namespace engine
