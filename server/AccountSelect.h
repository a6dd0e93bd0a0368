#pragma once

#include <string>
#include <string_view>

namespace server {

// The columns that each find one account: every value in them is unique.
enum class AccountKey { Email, Uid, Wallet, CodeDigest, ReferralCode };

// The statement that selects every column of the account whose `key` column holds the value
// bound to `placeholder` ("$1" in PostgreSQL, "?" in SQLite), columns in the order of
// Account's fields.
[[nodiscard]] std::string SelectAccountBy(AccountKey key, std::string_view placeholder);

}  // namespace server
