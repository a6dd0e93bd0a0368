/*
 * Checks credential names and secrets, and picks the store that keeps them. CheckCredential passes
 * the name through CheckCredentialName before it looks at the secret, so its own messages can
 * quote the name as it stands. ChooseCredentialStore tries the given opener first and builds a
 * FileCredentialStore when that yields nothing, carrying the reason into both the log line and the
 * returned description.
 */
#include "engine/platform/CredentialStore.h"

#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileCredentialStore.h"

namespace engine {
namespace {

bool IsNameCharacter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// Whether `text` is well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        // `lowest` is the smallest code point that needs this many bytes; the check after the loop
        // uses it to refuse overlong forms.
        std::uint32_t lowest = 0;
        if (lead < 0x80u) {
            ++i;
            continue;
        } else if ((lead & 0xE0u) == 0xC0u) {
            length = 2;
            point = lead & 0x1Fu;
            lowest = 0x80u;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3;
            point = lead & 0x0Fu;
            lowest = 0x800u;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4;
            point = lead & 0x07u;
            lowest = 0x10000u;
        } else {
            return false;
        }
        // `i` is below the size here, so the subtraction cannot wrap; the check keeps the loop
        // below from reading past the end of a cut-off sequence.
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29
            // = 0xE9.
            point = (point << 6) | (next & 0x3Fu);
        }
        // C0 80 decodes to 0, below its lowest of 0x80, and ED A0 80 decodes to the surrogate
        // 0xD800; both are refused here although their bit patterns fit.
        if (point < lowest || point > 0x10FFFFu || (point >= 0xD800u && point <= 0xDFFFu)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

Status CheckCredentialName(std::string_view name) {
    if (name.empty()) {
        return Status::Error("a credential needs a name");
    }
    // Runs before the loop, so a name that gets quoted in a message is at most 128 bytes.
    if (name.size() > kMaxCredentialNameBytes) {
        return Status::Error("credential name of " + std::to_string(name.size()) +
                             " bytes exceeds the limit of " +
                             std::to_string(kMaxCredentialNameBytes));
    }
    for (const char c : name) {
        if (!IsNameCharacter(c)) {
            // Masks the odd bytes so the message stays printable.
            std::string shown;
            for (const char s : name) {
                shown += IsNameCharacter(s) ? s : '?';
            }
            return Status::Error("credential name \"" + shown +
                                 "\" may only hold letters, digits, '.', '_' and '-'");
        }
    }
    return Status::Ok();
}

Status CheckCredential(std::string_view name, std::string_view value) {
    if (Status named = CheckCredentialName(name); !named) {
        return named;
    }
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (value.size() > kMaxCredentialValueBytes) {
        return Status::Error("secret for " + quoted + " of " + std::to_string(value.size()) +
                             " bytes exceeds the limit of " +
                             std::to_string(kMaxCredentialValueBytes));
    }
    if (!IsUtf8(value)) {
        return Status::Error("secret for " + quoted + " is not UTF-8 text");
    }
    return Status::Ok();
}

CredentialStoreChoice ChooseCredentialStore(const SecretServiceOpener& openSecretService,
                                            const std::filesystem::path& fallbackFolder) {
    std::string reason = "no Secret Service opener";
    if (openSecretService) {
        // The preset reason is for an empty opener only; clearing it leaves just what the opener
        // itself reports.
        reason.clear();
        if (auto store = openSecretService(reason)) {
            CredentialStoreChoice choice;
            choice.store = std::move(store);
            choice.backend = CredentialBackend::SecretService;
            choice.description = "credentials are kept by the desktop's Secret Service";
            log::Info("Credentials: kept by the desktop's Secret Service");
            return choice;
        }
    }
    auto file = std::make_unique<FileCredentialStore>(fallbackFolder);
    CredentialStoreChoice choice;
    // Both messages read the path through `file`, so they come before the move below empties it.
    choice.description = "credentials are kept in " + file->file().string() +
                         ", readable by this user only (Secret Service: " + reason + ")";
    log::Warning(
        "Credentials: no Secret Service ({}); falling back to {}, readable by this "
        "user only",
        reason, file->file().string());
    choice.store = std::move(file);
    choice.backend = CredentialBackend::File;
    return choice;
}

}  // namespace engine
