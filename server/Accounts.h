#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/Context.h"

namespace server {

// Accounts and their secrets: registration with mailed verification codes, access codes,
// the access-code check, profiles and the game data a check hands back.
class Accounts {
public:
    explicit Accounts(Context& context) : context_(context) {}

    // "/checkAccessCode" (every body form) and "/updateUserGameData".
    Reply CheckAccessCode(const Json& input, const Caller& caller);
    Reply UpdateUserGameData(const Json& input, const Caller& caller);
    Reply SendAccessCodeEmail(const Json& input);
    Reply EmailVerifier(const Json& input);
    Reply UserRegistration(const Json& input, const Caller& caller);
    Reply UserDataById(const Json& query, const Caller& caller);
    Reply UserDataByCode(const Json& query, const Caller& caller);

    struct NewAccount {
        std::string uid;
        std::string wallet;
        std::string accessCode;
    };
    // Creates an account for `email` (referred by the user `referredBy`, or none) and mails
    // its access code; nothing when the address is taken or not an address.
    std::optional<NewAccount> CreateAccount(std::string_view email, std::string_view name,
                                            std::string_view referredBy);

private:
    // The account a check names and whether its code matched, after the throttle.
    struct Checked {
        std::optional<Reply> refusal;
        Account account;
    };
    Checked Authenticate(std::string_view identifier, std::string_view code, const Caller& caller);
    void MailAccessCode(const Account& account, const std::string& code);
    Json Profile(const Account& account, const Caller& caller);

    Context& context_;
};

// E-mail addresses are compared in lower case; this also checks the rough shape.
[[nodiscard]] std::optional<std::string> NormalisedEmail(std::string_view text);

}  // namespace server
