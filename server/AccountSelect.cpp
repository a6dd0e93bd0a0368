/*
 * Composes the lookup of a single account. The column name comes from a fixed switch and the
 * searched value is never put into the text, only the caller's placeholder for it.
 */
#include "server/AccountSelect.h"

namespace server {
namespace {

const char* ColumnOf(AccountKey key) {
    // Without a default case, compilers can warn when a new key has no column.
    switch (key) {
        case AccountKey::Email:
            return "email";
        case AccountKey::Uid:
            return "uid";
        case AccountKey::Wallet:
            return "wallet";
        case AccountKey::CodeDigest:
            return "code_digest";
        case AccountKey::ReferralCode:
            return "referral_code";
    }
    // Reached only by a value outside the enumerators.
    return "uid";
}

}  // namespace

std::string SelectAccountBy(AccountKey key, std::string_view placeholder) {
    std::string statement =
        "SELECT uid, email, wallet, name, referral_code, referred_by, code_hash, code_digest, "
        "created_at, last_login FROM accounts WHERE ";
    statement += ColumnOf(key);
    statement += " = ";
    statement += placeholder;
    return statement;
}

}  // namespace server
