/*
 * Puts a name check in front of a folder's operations, then carries them out on disk under root_.
 * The public FileFolder calls run CheckFileName and hand accepted names to the virtual Checked
 * methods, which join them to root_ without looking again. Those methods first call
 * EnsurePrepared, which creates the folder and clears leftovers until one attempt has succeeded.
 * Write and rename stop when that fails; the others carry on and let the file call give the
 * answer.
 */
#include "engine/platform/DataDirectory.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

}  // namespace

Status CheckFileName(std::string_view name) {
    const auto refuse = [&](std::string_view why) {
        return Status::Error("refused file name \"" + std::string(name) +
                             "\": " + std::string(why));
    };
    if (name.empty()) {
        return refuse("empty");
    }
    if (name == "." || name == "..") {
        return refuse("names a folder");
    }
    // The explicit length of 3 keeps the NUL in the set; built from the bare literal, the view
    // would end before it.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return refuse("holds a path separator or a NUL");
    }
    if (name.size() > kMaxFileNameLength) {
        return refuse("longer than " + std::to_string(kMaxFileNameLength) + " characters");
    }
    if (IsTemporaryName(name)) {
        return refuse("reserved for temporary files");
    }
    return Status::Ok();
}

bool FileFolder::Exists(std::string_view name) {
    return CheckFileName(name).ok() && ExistsChecked(name);
}

Status FileFolder::Read(std::string_view name, std::string& text, std::size_t maxBytes) {
    // Cleared before the check, so a refused name also leaves no old content behind.
    text.clear();
    if (Status checked = CheckFileName(name); !checked.ok()) {
        return checked;
    }
    return ReadChecked(name, text, maxBytes);
}

Status FileFolder::Write(std::string_view name, std::string_view text) {
    if (Status checked = CheckFileName(name); !checked.ok()) {
        return checked;
    }
    return WriteChecked(name, text);
}

Status FileFolder::Remove(std::string_view name) {
    if (Status checked = CheckFileName(name); !checked.ok()) {
        return checked;
    }
    return RemoveChecked(name);
}

Status FileFolder::Rename(std::string_view from, std::string_view to) {
    if (Status checked = CheckFileName(from); !checked.ok()) {
        return checked;
    }
    if (Status checked = CheckFileName(to); !checked.ok()) {
        return checked;
    }
    return RenameChecked(from, to);
}

std::vector<std::string> FileFolder::List() {
    std::vector<std::string> names = ListChecked();
    // Drops names the other calls would refuse, such as a temporary file of a write in progress,
    // so a listed name can be passed straight back to Read or Remove.
    std::erase_if(names, [](const std::string& name) { return !CheckFileName(name).ok(); });
    std::sort(names.begin(), names.end());
    return names;
}

DataDirectory::DataDirectory(std::filesystem::path root) : root_(std::move(root)) {}

Status DataDirectory::Prepare() {
    if (Status created = CreatePrivateFolders(root_); !created.ok()) {
        return created;
    }
    // Set once the folder exists; the cleanup's count does not matter to it, so leftovers that
    // stay do not cause another attempt.
    prepared_ = true;
    RemoveStaleTemporaries();
    return Status::Ok();
}

std::size_t DataDirectory::RemoveStaleTemporaries() {
    // The qualifier is needed: unqualified, the name would find this member, which takes no
    // argument.
    const std::size_t removed = engine::RemoveStaleTemporaries(root_);
    if (removed > 0) {
        log::Info("Removed {} unfinished temporary file(s) from {}", removed, root_.string());
    }
    return removed;
}

Status DataDirectory::EnsurePrepared() {
    return prepared_ ? Status::Ok() : Prepare();
}

bool DataDirectory::ExistsChecked(std::string_view name) {
    static_cast<void>(EnsurePrepared());
    // With an error code the lookup does not throw, and a failed one reads as absent.
    std::error_code error;
    return fs::exists(root_ / name, error);
}

Status DataDirectory::ReadChecked(std::string_view name, std::string& text, std::size_t maxBytes) {
    // A folder that cannot be created has nothing to read; the read reports that itself.
    static_cast<void>(EnsurePrepared());
    return ReadFileBounded(root_ / name, text, maxBytes);
}

Status DataDirectory::WriteChecked(std::string_view name, std::string_view text) {
    if (Status prepared = EnsurePrepared(); !prepared.ok()) {
        return prepared;
    }
    return WriteFileAtomically(root_, name, text);
}

Status DataDirectory::RemoveChecked(std::string_view name) {
    static_cast<void>(EnsurePrepared());
    std::error_code error;
    // Removing an absent file returns false without setting `error`, so it ends in Ok.
    fs::remove(root_ / name, error);
    if (error) {
        return Status::Error("cannot delete " + (root_ / name).string() + ": " + error.message());
    }
    return Status::Ok();
}

}  // namespace engine

namespace engine {

Status DataDirectory::RenameChecked(std::string_view from, std::string_view to) {
    if (Status prepared = EnsurePrepared(); !prepared.ok()) {
        return prepared;
    }
    return RenameWithoutReplacing(root_, from, to);
}

std::vector<std::string> DataDirectory::ListChecked() {
    static_cast<void>(EnsurePrepared());
    return ListFiles(root_);
}

}  // namespace engine
