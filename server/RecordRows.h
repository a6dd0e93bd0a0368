#pragma once

#include "server/Records.h"

namespace server {

// The records read back from a row of the columns both stores select for them, in the order
// of each record's fields (for accounts, the columns SelectAccountBy lists). `Row` reads a
// column by its 0-based position: Text(column) and Int(column).

template <class Row>
[[nodiscard]] Account AccountFromRow(const Row& row) {
    Account account;
    account.uid = row.Text(0);
    account.email = row.Text(1);
    account.wallet = row.Text(2);
    account.name = row.Text(3);
    account.referralCode = row.Text(4);
    account.referredBy = row.Text(5);
    account.codeHash = row.Text(6);
    account.codeDigest = row.Text(7);
    account.createdAt = row.Int(8);
    account.lastLogin = row.Int(9);
    return account;
}

// Columns: email, code_digest, referral_code, expires_at.
template <class Row>
[[nodiscard]] Verification VerificationFromRow(const Row& row) {
    return Verification{row.Text(0), row.Text(1), row.Text(2), row.Int(3)};
}

// Columns: game, version, update_status, countdown_timer_seconds, maze_size,
// reward_on_complete.
template <class Row>
[[nodiscard]] GameRecord GameRecordFromRow(const Row& row) {
    return GameRecord{row.Text(0), row.Text(1), row.Int(2) != 0,
                      row.Int(3),  row.Int(4),  row.Int(5)};
}

// Columns: purchased_at, duration_days.
template <class Row>
[[nodiscard]] PremiumPass PremiumPassFromRow(const Row& row) {
    return PremiumPass{row.Int(0), row.Int(1)};
}

// Columns: uid, total.
template <class Row>
[[nodiscard]] BoardRow BoardRowFromRow(const Row& row) {
    return BoardRow{row.Text(0), row.Int(1)};
}

}  // namespace server
