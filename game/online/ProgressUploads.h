#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "game/account/GameData.h"

// The uploads of the cloud progress, in the order they were made: at most one is in flight,
// and what is saved meanwhile waits behind it, the newest value replacing an older one that
// has not left yet. So the backend never receives an older progress after a newer one.
class ProgressUploads {
public:
    // Told of each upload the backend acknowledged, in order.
    using Acknowledged = std::function<void(const account::RequestPayload&)>;

    explicit ProgressUploads(std::string url) : url_(std::move(url)) {}

    void SetOnAcknowledged(Acknowledged onAcknowledged) {
        onAcknowledged_ = std::move(onAcknowledged);
    }

    // Sends `payload` now when nothing is in flight; otherwise it waits, in place of
    // whatever was waiting.
    void Submit(account::RequestPayload payload);
    // Takes in the end of the upload in flight, if it has ended, and sends the one waiting.
    // Call once a frame with the frame's number.
    void Poll(std::int64_t frame);
    // Waits, polling the client, until nothing is in flight or waiting, for at most
    // `deadline` of real time. True when everything landed or failed in time.
    bool Flush(std::chrono::milliseconds deadline);

    // Nothing in flight and nothing waiting.
    [[nodiscard]] bool idle() const noexcept { return !inFlight_ && !waiting_; }
    // Uploads handed in so far.
    [[nodiscard]] std::uint64_t submitted() const noexcept { return submitted_; }

private:
    void Send(account::RequestPayload payload);
    // Ends the upload in flight with its answer and sends the one waiting.
    void Finish();

    std::string url_;
    Acknowledged onAcknowledged_;
    std::optional<engine::HttpWait> inFlight_;
    account::RequestPayload inFlightPayload_;
    std::optional<account::RequestPayload> waiting_;
    std::uint64_t submitted_ = 0;
};
