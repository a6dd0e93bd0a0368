#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// Cost of the slow password hash; the defaults are libsodium's interactive limits.
struct HashCost {
    unsigned long long operations = 2;
    std::size_t memoryBytes = 64u * 1024u * 1024u;

    // The smallest cost the library allows, for tests and seeded data sets.
    static HashCost Minimum();
};

// Random values, hashes and comparisons of the backend's secrets (libsodium).
class Secrets {
public:
    // `digestKey` keys the lookup digest of access codes; it is kept outside the database.
    Secrets(HashCost cost, std::string digestKey);

    // Loads the digest key from `file`, creating it (readable by the owner only) when absent.
    static std::string LoadOrCreateKeyFile(const std::string& file);

    // A new access code: 12 characters from an alphabet of 32 (60 bits).
    [[nodiscard]] static std::string NewAccessCode();
    // A six-digit verification code.
    [[nodiscard]] static std::string NewVerificationCode();
    // Lower-case hexadecimal of `bytes` random bytes.
    [[nodiscard]] static std::string RandomHex(std::size_t bytes);

    // Slow salted hash of a code, in libsodium's self-describing text form.
    [[nodiscard]] std::string Hash(std::string_view code) const;
    // Checks a code against its hash (constant time in the code).
    [[nodiscard]] bool Verify(std::string_view hash, std::string_view code) const;
    // A hash of `cost` in the form Hash writes that no code matches: a check against it costs
    // what a check against a real hash of that cost does, and making it costs nothing.
    [[nodiscard]] static std::string StandInHash(HashCost cost);
    // Spends the time of one check, for an identifier that names no account.
    void VerifyNothing(std::string_view code) const;
    // Keyed digest (hex) of a code: finds its account without keeping the code.
    [[nodiscard]] std::string Digest(std::string_view code) const;

    // Constant-time equality of two texts of the same length (false for different lengths).
    [[nodiscard]] static bool Equal(std::string_view a, std::string_view b);

private:
    HashCost cost_;
    std::string digestKey_;
    std::string dummyHash_;
};

}  // namespace server
