/*
 * Turns account requests into replies: a handler checks its fields, reads or changes the storage
 * and fills the reply's body. Authenticate is the common gate for the access check and the
 * progress update. Registration takes two requests: EmailVerifier stores a code's digest and mails
 * the code, then UserRegistration compares the digest and lets CreateAccount store the account and
 * mail its access code. Storage is given only hashes and digests of codes, so a plain code exists
 * just long enough to be mailed or returned.
 */
#include "server/Accounts.h"

#include <algorithm>
#include <cctype>

#include "server/Throttle.h"

namespace server {
namespace {

constexpr std::size_t kMaxGameDataMembers = 32;

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// bytes above 0x7F would be where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Expects "0x" and 40 hex digits, 42 characters in all. The length is tested first, which keeps
// `begin() + 2` within the text. The prefix must be lower case, so the caller lowers the text
// beforehand.
bool IsWallet(std::string_view text) {
    return text.size() == 42 && text.starts_with("0x") &&
           std::all_of(text.begin() + 2, text.end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Keeps the numeric members of a progress record, so the store holds nothing else.
Json CleanGameData(const Json& gameData) {
    // Anything but an object yields an empty object. Members that aren't numbers, have names over
    // 64 bytes or come after the 32nd kept one are dropped silently: {"level": 3, "nick": "x"}
    // becomes {"level": 3}.
    Json clean = Json::object();
    if (!gameData.is_object()) {
        return clean;
    }
    for (const auto& [key, value] : gameData.items()) {
        if (value.is_number() && key.size() <= 64 && clean.size() < kMaxGameDataMembers) {
            clean[key] = value;
        }
    }
    return clean;
}

// The identifier a check names: e-mail, else user id, else the typed address.
std::string IdentifierOf(const Json& input) {
    // The first field that isn't empty wins, so a request with both an e-mail and a user id is
    // checked by e-mail alone. With none of them the result is empty, which Authenticate treats as
    // an unknown account.
    for (const char* key : {"email", "uid", "address"}) {
        if (std::string value = StringField(input, key); !value.empty()) {
            return value;
        }
    }
    return {};
}

// Requests without a game name all use one default name, and so the same progress record.
std::string GameNameOf(const Json& input) {
    std::string game = StringField(input, "game_name");
    return game.empty() ? "bramo" : game;
}

}  // namespace

std::optional<std::string> NormalisedEmail(std::string_view text) {
    // Requires exactly one '@' with something on both sides, at most 254 bytes, and no space,
    // control character or double quote. A dot in the domain isn't demanded, and bytes above 0x7F
    // pass. Line breaks count as control characters, so the result is always a single line.
    const std::size_t at = text.find('@');
    if (text.size() > 254 || at == std::string_view::npos || at == 0 || at + 1 >= text.size() ||
        text.find('@', at + 1) != std::string_view::npos ||
        std::any_of(text.begin(), text.end(),
                    [](unsigned char c) { return c <= ' ' || c == '"' || c == 0x7F; })) {
        return std::nullopt;
    }
    return Lower(text);
}

// Picks the lookup by the shape of the identifier, then verifies the code. When `refusal` is set,
// the returned account is empty and must not be used.
Accounts::Checked Accounts::Authenticate(std::string_view identifier, std::string_view code,
                                         const Caller& caller) {
    const std::string key = Lower(identifier);
    // Attempts are counted under the identifier and under the caller's address. The lower-cased
    // key makes different spellings of one e-mail count together.
    const Throttle throttle(context_, {"id:" + key, "ip:" + caller.address});
    if (!throttle.Admit()) {
        return {TooManyAttempts(), {}};
    }
    std::optional<Account> account;
    if (!key.empty()) {
        if (key.find('@') != std::string::npos) {
            account = context_.storage.AccountByEmail(key);
        } else if (IsWallet(key)) {
            account = context_.storage.AccountByWallet(key);
        } else {
            // The user id is looked up exactly as typed, while e-mail and wallet use the
            // lower-cased key.
            account = context_.storage.AccountByUid(identifier);
        }
    }
    // The same work and the same answer for an unknown account as for a wrong code.
    bool matched = false;
    if (account) {
        matched = !code.empty() && context_.secrets.Verify(account->codeHash, code);
    } else {
        context_.secrets.VerifyNothing(code);
    }
    if (!matched) {
        return {Error(401, "Invalid credentials"), {}};
    }
    // Reached only after a match; a wrong code returns above and its attempt stays counted.
    throttle.Forgive();
    // `matched` can only be true when an account was found, so the dereference is valid.
    return {std::nullopt, std::move(*account)};
}

Reply Accounts::CheckAccessCode(const Json& input, const Caller& caller) {
    Checked checked = Authenticate(IdentifierOf(input), StringField(input, "code"), caller);
    if (checked.refusal) {
        return *checked.refusal;
    }
    const Account& account = checked.account;
    const std::int64_t now = context_.clock();
    // Written only once the code has matched, so refused checks leave the last login as it was.
    context_.storage.SetLastLogin(account.uid, now);
    const std::string game = GameNameOf(input);
    Json gameData = Json::object();
    // A stored record takes precedence over progress sent with the request. If its text can't be
    // parsed, the player gets an empty object instead of an error, and the stored text isn't
    // overwritten here.
    if (std::optional<std::string> stored = context_.storage.GameDataOf(account.uid, game)) {
        if (!engine::ParseJson(*stored, gameData).ok()) {
            gameData = Json::object();
        }
    } else if (const auto sent = input.find("game_data"); sent != input.end()) {
        // A first check that carries progress starts the game's record with it.
        gameData = CleanGameData(*sent);
        context_.storage.SaveGameData(account.uid, game, engine::DumpCompact(gameData), now);
    }
    Reply reply;
    reply.body["success"] = true;
    reply.body["msg"] = "Access code verified";
    reply.body["user_id"] = account.uid;
    reply.body["wallet"] = account.wallet;
    reply.body["email"] = account.email;
    reply.body["name"] = account.name;
    reply.body["userGameData"] = Json{{"gamedata", gameData}};
    return reply;
}

// The game data is checked before the code, so a request without it fails without using up an
// attempt. The "uid" field goes through Authenticate, which also accepts an e-mail or a wallet
// there.
Reply Accounts::UpdateUserGameData(const Json& input, const Caller& caller) {
    const auto gameData = input.find("game_data");
    if (gameData == input.end() || !gameData->is_object()) {
        return Error(400, "Missing field game_data");
    }
    Checked checked = Authenticate(StringField(input, "uid"), StringField(input, "code"), caller);
    if (checked.refusal) {
        return *checked.refusal;
    }
    // Saves under the id of the account found, not the text sent. The cleaned object is written
    // without reading the earlier record, so the sender has to supply every member it wants kept.
    context_.storage.SaveGameData(checked.account.uid, GameNameOf(input),
                                  engine::DumpCompact(CleanGameData(*gameData)), context_.clock());
    Reply reply;
    reply.body["success"] = true;
    reply.body["msg"] = "Game data updated";
    return reply;
}

// The plain code is a separate argument because the account holds only its hash and digest.
void Accounts::MailAccessCode(const Account& account, const std::string& code) {
    context_.outbox.Send(account.email, "Your Bramo access code",
                         "Hello " + account.name + ",\n\nYour access code is " + code +
                             "\nYour user id is " + account.uid +
                             "\n\nKeep it to yourself: it logs in to your account.\n");
}

Reply Accounts::SendAccessCodeEmail(const Json& input) {
    const std::optional<std::string> email = NormalisedEmail(StringField(input, "email"));
    if (!email) {
        return Error(400, "A valid email is required");
    }
    const std::optional<Account> account = context_.storage.AccountByEmail(*email);
    if (!account) {
        return Error(404, "No account with this email");
    }
    // The old code can't be mailed again, as only its hash and digest are kept, so each request
    // makes a new one. It is stored before the mail goes out, so a code that arrives is already
    // the current one.
    const std::string code = Secrets::NewAccessCode();
    context_.storage.SetAccessCode(account->uid, context_.secrets.Hash(code),
                                   context_.secrets.Digest(code));
    MailAccessCode(*account, code);
    Reply reply;
    reply.body["success"] = true;
    reply.body["msg"] = "Access code sent to your email";
    return reply;
}

Reply Accounts::EmailVerifier(const Json& input) {
    const std::optional<std::string> email = NormalisedEmail(StringField(input, "email"));
    if (!email) {
        return Error(400, "A valid email is required");
    }
    // Refuses a taken address before a code is made or mailed.
    if (context_.storage.AccountByEmail(*email)) {
        return Error(409, "email already exists");
    }
    const std::int64_t now = context_.clock();
    const std::string code = Secrets::NewVerificationCode();
    // The referral code is kept with the verification, because UserRegistration reads it from
    // there and not from its own request.
    Verification verification{*email, context_.secrets.Digest(code),
                              StringField(input, "referralCode"),
                              now + context_.rules.verificationSeconds};
    // A refusal means an earlier code is still running; returning here leaves that code valid and
    // sends no second mail.
    if (!context_.storage.PutVerification(verification, now)) {
        return Error(409, "Verification email already sent and not expired");
    }
    // The lifetime is given in whole minutes, rounded down: 600 seconds reads as 10, and so does
    // 630.
    context_.outbox.Send(*email, "Your Bramo verification code",
                         "Your verification code is " + code + "\nIt expires in " +
                             std::to_string(context_.rules.verificationSeconds / 60) +
                             " minutes.\n");
    Reply reply;
    reply.body["success"] = true;
    reply.body["msg"] = "Verification email sent";
    return reply;
}

Reply Accounts::UserRegistration(const Json& input, const Caller& caller) {
    const std::optional<std::string> email = NormalisedEmail(StringField(input, "email"));
    if (!email) {
        return Error(400, "A valid email is required");
    }
    // The "verify:" prefix keeps these attempts apart from the "id:" ones in Authenticate, while
    // the "ip:" key is the same in both, so the two flows share a caller's count.
    const Throttle throttle(context_, {"verify:" + *email, "ip:" + caller.address});
    if (!throttle.Admit()) {
        return TooManyAttempts();
    }
    const std::optional<Verification> verification = context_.storage.VerificationFor(*email);
    // A code has already expired at the exact second of `expiresAt`: issued at 1000 for 600
    // seconds, it works at 1599 but not at 1600.
    if (!verification || verification->expiresAt <= context_.clock()) {
        throttle.Forgive();
        return Error(400, "Verification code expired or not requested");
    }
    const std::string digest = context_.secrets.Digest(StringField(input, "verification_code"));
    // A wrong code leaves the verification in place, so the player can try again until it expires
    // or the throttle refuses.
    if (!Secrets::Equal(digest, verification->codeDigest)) {
        return Error(400, "Invalid verification code");
    }
    throttle.Forgive();
    // A referral code names the account that referred this one; an unknown code is ignored.
    std::string referredBy;
    if (!verification->referralCode.empty()) {
        if (auto referrer = context_.storage.AccountByReferralCode(verification->referralCode)) {
            referredBy = referrer->uid;
        }
    }
    // The part of the address before '@' becomes the player's name.
    const std::optional<NewAccount> created =
        CreateAccount(*email, email->substr(0, email->find('@')), referredBy);
    // The address may have been taken since the verification was mailed, so creation can still
    // fail here.
    if (!created) {
        return Error(409, "email already exists");
    }
    // Removed only once the account exists; a failed creation leaves the verification as it was.
    context_.storage.DeleteVerification(*email);
    // The new code is in the answer (the player sees it once) and in the mail.
    Reply reply;
    reply.body["success"] = true;
    reply.body["msg"] = "Registration successful";
    reply.body["user_id"] = created->uid;
    reply.body["wallet"] = created->wallet;
    reply.body["game_access_code"] = created->accessCode;
    return reply;
}

std::optional<Accounts::NewAccount> Accounts::CreateAccount(std::string_view email,
                                                            std::string_view name,
                                                            std::string_view referredBy) {
    // Normalises again because this method is public and can be called with an address that was
    // never checked.
    const std::optional<std::string> normalised = NormalisedEmail(email);
    if (!normalised) {
        return std::nullopt;
    }
    const std::string code = Secrets::NewAccessCode();
    Account account;
    account.uid = Secrets::RandomHex(14);
    account.email = *normalised;
    account.wallet = "0x" + Secrets::RandomHex(20);
    account.name = std::string(name.empty() ? normalised->substr(0, normalised->find('@')) : name);
    account.referralCode = Secrets::RandomHex(6);
    account.referredBy = std::string(referredBy);
    // The hash is what Authenticate verifies a typed code against. The digest depends on the code
    // in a repeatable way, so it can serve as a lookup key for the account.
    account.codeHash = context_.secrets.Hash(code);
    account.codeDigest = context_.secrets.Digest(code);
    account.createdAt = context_.clock();
    // The insert decides whether the account exists; when it is refused, no mail is sent and the
    // new code is dropped.
    if (!context_.storage.InsertAccount(account)) {
        return std::nullopt;
    }
    MailAccessCode(account, code);
    return NewAccount{account.uid, account.wallet, code};
}

}  // namespace server
