#include "server/Secrets.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace server {
namespace {

// May be called any number of times: sodium_init returns 0 the first time and 1 when the library
// is already running, so only a negative result is a failure.
void InitSodium() {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium failed to start");
    }
}

std::string Hex(const unsigned char* data, std::size_t size) {
    // sodium_bin2hex also writes a terminating zero, so the buffer has one char more than the
    // text; 8 bytes need 17 chars and give a text of 16.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, size);
    out.pop_back();
    return out;
}

}  // namespace

HashCost HashCost::Minimum() {
    return HashCost{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

Secrets::Secrets(HashCost cost, std::string digestKey)
    : cost_(cost), digestKey_(std::move(digestKey)) {
    InitSodium();
    if (digestKey_.size() < crypto_generichash_KEYBYTES_MIN) {
        throw std::runtime_error("digest key too short");
    }
    // Made once here, so that VerifyNothing has a hash of the same cost as those Hash writes.
    dummyHash_ = StandInHash(cost_);
}

std::string Secrets::LoadOrCreateKeyFile(const std::string& file) {
    InitSodium();
    const auto load = [&file]() -> std::string {
        std::ifstream in(file, std::ios::binary);
        std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A missing, unreadable or short file all come back as an empty string, which the callers
        // below take to mean that there is no key.
        return key.size() >= crypto_generichash_KEYBYTES ? key : std::string();
    };
    if (std::string key = load(); !key.empty()) {
        return key;
    }
    // The key is written whole to a file of its own, then linked under the name: of processes
    // that start together, one key wins and every process reads that one.
    const std::string key = RandomHex(crypto_generichash_KEYBYTES);
    const std::string draft = file + "." + RandomHex(8) + ".new";
    // The mask makes the new file private from the moment it exists. It belongs to the whole
    // process, so it is put back as soon as the file is written.
    const mode_t previous = ::umask(077);
    std::ofstream out(draft, std::ios::binary | std::ios::trunc);
    out << key;
    out.close();
    ::umask(previous);
    // close() flushes the buffer and sets the stream's fail bit on an error, so this one test
    // covers opening, writing and closing.
    if (!out) {
        ::unlink(draft.c_str());
        throw std::runtime_error("cannot write the key file " + file);
    }
    // link() fails when the name is taken, where a rename would replace the key another process
    // may already be using.
    const bool linked = ::link(draft.c_str(), file.c_str()) == 0;
    // Saved at once, because the unlink that follows may change errno.
    const int error = errno;
    ::unlink(draft.c_str());
    if (linked) {
        return key;
    }
    // A file that exists but is too short also ends in EEXIST; it is left untouched and the call
    // throws.
    if (std::string winner = load(); error == EEXIST && !winner.empty()) {
        return winner;
    }
    throw std::runtime_error("cannot create the key file " + file);
}

std::string Secrets::NewAccessCode() {
    InitSodium();
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code(12, '\0');
    for (char& c : code) {
        // randombytes_uniform gives 0 to 31 without bias, matching the 32 letters and digits, so
        // the terminating zero of kAlphabet is never picked.
        c = kAlphabet[randombytes_uniform(32)];
    }
    return code;
}

std::string Secrets::NewVerificationCode() {
    InitSodium();
    std::string code = std::to_string(randombytes_uniform(1'000'000));
    // Pads with leading zeros: 42 has two digits, so four zeros go in front and the code is
    // 000042.
    return std::string(6 - code.size(), '0') + code;
}

std::string Secrets::RandomHex(std::size_t bytes) {
    InitSodium();
    std::vector<unsigned char> data(bytes);
    randombytes_buf(data.data(), data.size());
    return Hex(data.data(), data.size());
}

std::string Secrets::StandInHash(HashCost cost) {
    InitSodium();
    // Random salt and hash bytes in the text form libsodium writes and reads back; checking
    // a code against it runs the whole slow hash before the comparison fails.
    constexpr int kArgon2Version = 0x13;
    constexpr std::size_t kHashBytes = 32;
    const auto randomBase64 = [](std::size_t bytes) {
        std::vector<unsigned char> data(bytes);
        randombytes_buf(data.data(), data.size());
        constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
        std::string text(sodium_base64_ENCODED_LEN(bytes, kVariant), '\0');
        sodium_bin2base64(text.data(), text.size(), data.data(), data.size(), kVariant);
        text.resize(std::strlen(text.c_str()));
        return text;
    };
    std::string hash = crypto_pwhash_argon2id_STRPREFIX;
    hash += "v=";
    hash += std::to_string(kArgon2Version);
    hash += "$m=";
    // The text form states memory in KiB, so the default 64 MiB is written as m=65536.
    hash += std::to_string(cost.memoryBytes / 1024u);
    hash += ",t=";
    hash += std::to_string(cost.operations);
    hash += ",p=1$";
    hash += randomBase64(crypto_pwhash_SALTBYTES);
    hash += '$';
    hash += randomBase64(kHashBytes);
    return hash;
}

std::string Secrets::Hash(std::string_view code) const {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, code.data(), code.size(), cost_.operations, cost_.memoryBytes) !=
        0) {
        throw std::runtime_error("out of memory while hashing");
    }
    // The library ends the text with a zero, so the conversion to std::string stops there and
    // drops the unused rest of the buffer.
    return hash;
}

bool Secrets::Verify(std::string_view hash, std::string_view code) const {
    // The library expects a zero-terminated hash, which a string_view does not promise. Cost and
    // salt are read from the hash itself, so hashes made at another cost still verify.
    const std::string terminated(hash);
    return crypto_pwhash_str_verify(terminated.c_str(), code.data(), code.size()) == 0;
}

void Secrets::VerifyNothing(std::string_view code) const {
    (void)Verify(dummyHash_, code);
}

std::string Secrets::Digest(std::string_view code) const {
    unsigned char digest[crypto_generichash_BYTES];
    // A key longer than the library's maximum counts only up to that length. The 64 hex characters
    // LoadOrCreateKeyFile creates fit exactly, and they are used as text, not decoded.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(code.data()),
                       code.size(), reinterpret_cast<const unsigned char*>(digestKey_.data()),
                       std::min<std::size_t>(digestKey_.size(), crypto_generichash_KEYBYTES_MAX));
    return Hex(digest, sizeof digest);
}

bool Secrets::Equal(std::string_view a, std::string_view b) {
    // The size test comes first, so sodium_memcmp never reads past the end of the shorter text.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
