#pragma once

#include <string>
#include <utility>

namespace engine {

// Outcome of an operation that can fail on outside input: ok, or an error with its reason.
class [[nodiscard]] Status {
public:
    // What kind of failure an error is, where the caller acts on the difference.
    enum class Kind {
        // What was given or found was refused (the common case).
        Refused,
        // The thing could not be reached at all (a file that cannot be opened): what it
        // holds is unknown, so it must be left as it is.
        Unavailable,
    };

    static Status Ok() { return Status(); }
    static Status Error(std::string message, Kind kind = Kind::Refused) {
        return Status(std::move(message), kind);
    }

    [[nodiscard]] bool ok() const noexcept { return !failed_; }
    explicit operator bool() const noexcept { return ok(); }
    [[nodiscard]] const std::string& message() const noexcept { return message_; }
    // The kind of an error; Refused for success.
    [[nodiscard]] Kind kind() const noexcept { return kind_; }

private:
    Status() = default;
    Status(std::string message, Kind kind)
        : failed_(true), kind_(kind), message_(std::move(message)) {}

    bool failed_ = false;
    Kind kind_ = Kind::Refused;
    std::string message_;
};

}  // namespace engine
