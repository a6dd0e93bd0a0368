#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Positions in UTF-8 text counted in characters (code points), as a caret moves.

// Characters in `text`: continuation bytes belong to the character before them.
[[nodiscard]] std::size_t CharacterCount(std::string_view text) noexcept;
// The byte offset of character `index`; the text's size for an index at or past its end.
[[nodiscard]] std::size_t ByteOffsetOf(std::string_view text, std::size_t index) noexcept;
// The first `count` characters of `text` (all of it when it has fewer).
[[nodiscard]] std::string_view FirstCharacters(std::string_view text, std::size_t count) noexcept;
// `text` without control characters (line breaks and tabs included): what a one-line field
// takes.
[[nodiscard]] std::string WithoutControls(std::string_view text);

}  // namespace engine
