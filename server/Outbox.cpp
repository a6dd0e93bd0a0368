/*
 * Stores each message as a file with To and Subject lines, an empty line and the body, and reads
 * the same layout back. Send writes under a temporary name and renames the file when it is
 * complete, so List, which takes no lock, picks up finished messages only. Sorting by file name
 * gives the order of sending, and Latest searches that list from its end.
 */
#include "server/Outbox.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace server {
namespace {

constexpr const char* kExtension = ".eml";

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Header values never carry a line break into the file.
std::string OneLine(const std::string& text) {
    std::string out = text;
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

std::optional<Mail> ReadMail(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Mail mail;
    mail.file = file;
    std::string line;
    // The first empty line ends the headers; whatever follows, further empty lines included, is
    // the body.
    while (std::getline(in, line) && !line.empty()) {
        if (line.starts_with("To: ")) {
            mail.to = line.substr(4);
        } else if (line.starts_with("Subject: ")) {
            mail.subject = line.substr(9);
        }
    }
    mail.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return mail;
}

}  // namespace

Outbox::Outbox(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
}

void Outbox::SetListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void Outbox::Send(const std::string& to, const std::string& subject, const std::string& body) {
    // Held to the end, so the listener runs under the lock and must not call Send or SetListener
    // itself.
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    char name[64];
    // Zero padding makes alphabetical order match time order. The counter separates messages sent
    // within the same microsecond.
    std::snprintf(name, sizeof name, "%020lld-%06llu%s", static_cast<long long>(now),
                  static_cast<unsigned long long>(counter_++ % 1'000'000), kExtension);
    const std::filesystem::path file = folder_ / name;
    const std::filesystem::path partial = folder_ / (std::string(name) + ".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << "To: " << OneLine(to) << "\nSubject: " << OneLine(subject) << "\n\n" << body;
        if (!out) {
            throw std::runtime_error("cannot write to the outbox");
        }
    }
    // The stream was closed at the end of the block above, so the whole text is written out before
    // the final name appears.
    std::filesystem::rename(partial, file);
    if (listener_) {
        listener_(Mail{to, subject, body, file});
    }
}

std::vector<Mail> Outbox::List() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.path().extension() == kExtension) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Mail> mails;
    for (const auto& file : files) {
        // A file that can no longer be opened is left out.
        if (std::optional<Mail> mail = ReadMail(file)) {
            mails.push_back(std::move(*mail));
        }
    }
    return mails;
}

std::optional<Mail> Outbox::Latest(const std::string& to) const {
    const std::string wanted = Lower(to);
    std::vector<Mail> mails = List();
    for (auto it = mails.rbegin(); it != mails.rend(); ++it) {
        if (Lower(it->to) == wanted) {
            return *it;
        }
    }
    return std::nullopt;
}

}  // namespace server
