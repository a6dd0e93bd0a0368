#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace account {

// A JSON string literal of `text`, quotation marks included, escaped as JSON requires.
[[nodiscard]] std::string JsonString(std::string_view text);

// Bodies assembled as text, keys in the order the backend's peers expect. All but the
// registration body are compact.

// Reward claim: "/addDailyReward" and the level reward of "/addReward".
struct RewardBody {
    std::string uid;
    std::int32_t qor_gold_claimed = 1;
    std::string ip_address;
    std::string sub_event;
    std::string type;
    std::string game_name;
    std::string comment;
};
[[nodiscard]] std::string LayOut(const RewardBody& body);

// "/sendAccessCodeEmail".
[[nodiscard]] std::string EmailBody(std::string_view email);

// The e-mail-and-code check of "/checkAccessCode".
[[nodiscard]] std::string EmailAndCodeBody(std::string_view email, std::string_view code,
                                           std::string_view ipAddress, std::string_view gameName);

// "/userRegistration": one blank after every colon but game_name's, one after every comma.
[[nodiscard]] std::string RegistrationBody(std::string_view email,
                                           std::string_view verificationCode,
                                           std::string_view gameName, std::string_view event,
                                           std::string_view subevent);

}  // namespace account
