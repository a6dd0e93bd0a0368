#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
    std::filesystem::path file;
};

// Outgoing mail as one text file per message in a folder, for a person or a test to read.
// File names are a time stamp and a counter; the address appears only inside the file.
class Outbox {
public:
    // Told of each message once its file is in place, on the thread that sent it.
    using Listener = std::function<void(const Mail&)>;

    explicit Outbox(std::filesystem::path folder);

    // Replaces the listener; an empty one tells nobody.
    void SetListener(Listener listener);

    void Send(const std::string& to, const std::string& subject, const std::string& body);

    // Every message, oldest first.
    [[nodiscard]] std::vector<Mail> List() const;
    // The newest message to `to` (compared without regard to case).
    [[nodiscard]] std::optional<Mail> Latest(const std::string& to) const;

private:
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::uint64_t counter_ = 0;
    Listener listener_;
};

}  // namespace server
