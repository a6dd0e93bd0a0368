/*
 * Walks UTF-8 text byte by byte to count characters, turn a character index into a byte offset and
 * drop control bytes.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Continuation bytes have the top bits 10: in "é" (C3 A9), A9 & C0 is 80, while C3 & C0 is C0.
bool IsContinuation(char byte) noexcept {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

}  // namespace

// Characters start at the first byte and at every byte that is not a continuation byte.
std::size_t CharacterCount(std::string_view text) noexcept {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || !IsContinuation(text[i])) {
            ++count;
        }
    }
    return count;
}

// For "aéb" and index 2 the offset goes 0, 1, 3.
std::size_t ByteOffsetOf(std::string_view text, std::size_t index) noexcept {
    std::size_t at = 0;
    for (std::size_t n = 0; n < index && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && IsContinuation(text[at])) {
            ++at;
        }
    }
    return at;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) noexcept {
    return text.substr(0, ByteOffsetOf(text, count));
}

std::string WithoutControls(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be dropped
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            kept.push_back(c);
        }
    }
    return kept;
}

}  // namespace engine
