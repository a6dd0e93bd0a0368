/*
 * Checks whether a text is exactly one mailbox and splits it into name and address.
 * ParseMailAddress makes a Parser for one call; Mailbox tries the text as a bare address first,
 * then from the same start as a name with an address in angle brackets. The rules share one
 * position, pos_, which moves forward as they match, and both forms must use up the whole text.
 * The address is rebuilt from its two parts, so comments around them drop out.
 */
#include "game/login/MailAddress.h"

#include <cstddef>
#include <string_view>

namespace {

// Deeper comment nesting than this is refused, so that no text can exhaust the stack.
constexpr int kMaxCommentDepth = 32;

// The dot is not in this list because DotAtomText accepts it only between atoms; a dot in an
// unquoted display name therefore ends the phrase, and the parse fails.
constexpr std::string_view kAtextSymbols = "!#$%&'*+-/=?^_`{|}~";

bool IsWsp(char c) {
    return c == ' ' || c == '\t';
}
bool IsUtf8(char c) {
    // The cast matters where char is signed: byte 0xC3 would be negative there and compare below
    // 0x80.
    return static_cast<unsigned char>(c) >= 0x80;
}
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsAtext(char c) {
    return IsAlnum(c) || kAtextSymbols.find(c) != std::string_view::npos || IsUtf8(c);
}
bool IsVchar(char c) {
    return (c >= 33 && c <= 126) || IsUtf8(c);
}
bool IsQtext(char c) {
    return c != '"' && c != '\\' && IsVchar(c);
}
bool IsDtext(char c) {
    return c != '[' && c != ']' && c != '\\' && IsVchar(c);
}
bool IsCtext(char c) {
    return c != '(' && c != ')' && c != '\\' && IsVchar(c);
}

// Recursive descent over the text; each rule either consumes what it matched and succeeds, or
// fails, after which the caller gives up (no rule needs to back up inside another).
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<MailAddress> Mailbox() {
        if (std::optional<MailAddress> bare = AddrSpecAlone()) {
            return bare;
        }
        return NameAddr();
    }

private:
    [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' past the end, which none of the character classes above accepts, so loops over
    // them stop there without an end check of their own.
    [[nodiscard]] char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    bool Take(char c) {
        if (AtEnd() || text_[pos_] != c) {
            return false;
        }
        ++pos_;
        return true;
    }

    // Folding white space: blanks, or a line break followed by at least one blank.
    void SkipFws() {
        // For a line break only its two characters are skipped; the blank seen by Peek(2) goes on
        // the next turn. A line break with no blank after it stays unread, and the parse fails on
        // it.
        for (;;) {
            if (IsWsp(Peek())) {
                ++pos_;
            } else if (Peek() == '\r' && Peek(1) == '\n' && IsWsp(Peek(2))) {
                pos_ += 2;
            } else {
                return;
            }
        }
    }

    // Moves past both characters, so the escaped one is at pos_ - 1 afterwards, where QuotedString
    // picks it up.
    bool QuotedPair() {
        if (Peek() != '\\' || !(IsVchar(Peek(1)) || IsWsp(Peek(1)))) {
            return false;
        }
        pos_ += 2;
        return true;
    }

    // SkipCfws starts at depth 0, so 33 nested levels pass and a 34th fails.
    bool Comment(int depth) {
        if (depth > kMaxCommentDepth || !Take('(')) {
            return false;
        }
        for (;;) {
            SkipFws();
            if (Take(')')) {
                return true;
            }
            if (Peek() == '(') {
                if (!Comment(depth + 1)) {
                    return false;
                }
            } else if (IsCtext(Peek())) {
                ++pos_;
            } else if (!QuotedPair()) {
                return false;
            }
        }
    }

    // Comments and folding white space; false on a comment that is not closed properly.
    bool SkipCfws() {
        for (;;) {
            SkipFws();
            if (Peek() != '(') {
                return true;
            }
            if (!Comment(0)) {
                return false;
            }
        }
    }

    // Each turn needs at least one character, so "a.b" passes while ".a", "a..b" and "a." fail.
    std::optional<std::string> DotAtomText() {
        const std::size_t start = pos_;
        for (;;) {
            const std::size_t atomStart = pos_;
            while (IsAtext(Peek())) {
                ++pos_;
            }
            if (pos_ == atomStart) {
                return std::nullopt;
            }
            if (Peek() != '.') {
                return std::string(text_.substr(start, pos_ - start));
            }
            ++pos_;
        }
    }

    // A quoted string as written, quotes included; `unquoted` gets its content.
    std::optional<std::string> QuotedString(std::string* unquoted = nullptr) {
        const std::size_t start = pos_;
        if (!Take('"')) {
            return std::nullopt;
        }
        for (;;) {
            // A run of blanks or folds adds one blank to the content, while the returned text
            // keeps the run as it was written. An escaped blank is added by the branch for quoted
            // pairs instead.
            const std::size_t blanks = pos_;
            SkipFws();
            if (unquoted != nullptr && pos_ != blanks) {
                unquoted->push_back(' ');
            }
            if (Take('"')) {
                return std::string(text_.substr(start, pos_ - start));
            }
            if (IsQtext(Peek())) {
                if (unquoted != nullptr) {
                    unquoted->push_back(Peek());
                }
                ++pos_;
            } else if (QuotedPair()) {
                if (unquoted != nullptr) {
                    unquoted->push_back(text_[pos_ - 1]);
                }
            } else {
                return std::nullopt;
            }
        }
    }

    std::optional<std::string> DomainLiteral() {
        const std::size_t start = pos_;
        if (!Take('[')) {
            return std::nullopt;
        }
        // White space in the brackets is skipped for the check but stays in the result. The
        // content need not be an IP address: "[abc]" passes.
        for (;;) {
            SkipFws();
            if (Take(']')) {
                return std::string(text_.substr(start, pos_ - start));
            }
            if (!IsDtext(Peek())) {
                return std::nullopt;
            }
            ++pos_;
        }
    }

    std::optional<std::string> AddrSpec() {
        if (!SkipCfws()) {
            return std::nullopt;
        }
        std::optional<std::string> local = Peek() == '"' ? QuotedString() : DotAtomText();
        if (!local || !SkipCfws() || !Take('@') || !SkipCfws()) {
            return std::nullopt;
        }
        std::optional<std::string> domain = Peek() == '[' ? DomainLiteral() : DotAtomText();
        if (!domain || !SkipCfws()) {
            return std::nullopt;
        }
        return *local + "@" + *domain;
    }

    std::optional<MailAddress> AddrSpecAlone() {
        const std::size_t start = pos_;
        std::optional<std::string> address = AddrSpec();
        if (address && AtEnd()) {
            return MailAddress{{}, std::move(*address)};
        }
        pos_ = start;
        return std::nullopt;
    }

    // One or more words (atoms or quoted strings) separated by comments and white space.
    std::optional<std::string> Phrase() {
        std::string phrase;
        for (;;) {
            if (!SkipCfws()) {
                return std::nullopt;
            }
            std::string word;
            if (Peek() == '"') {
                if (!QuotedString(&word)) {
                    return std::nullopt;
                }
            } else if (IsAtext(Peek())) {
                while (IsAtext(Peek())) {
                    word.push_back(Peek());
                    ++pos_;
                }
            } else {
                return phrase;
            }
            if (!phrase.empty()) {
                phrase.push_back(' ');
            }
            phrase += word;
        }
    }

    std::optional<MailAddress> NameAddr() {
        std::optional<std::string> name = Phrase();
        if (!name || !Take('<')) {
            return std::nullopt;
        }
        std::optional<std::string> address = AddrSpec();
        // The end check refuses whatever follows the closing bracket except comments and white
        // space, such as a second mailbox.
        if (!address || !Take('>') || !SkipCfws() || !AtEnd()) {
            return std::nullopt;
        }
        return MailAddress{std::move(*name), std::move(*address)};
    }

    // A view, not a copy: the caller's characters must outlive the parser. The results are strings
    // of their own.
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<MailAddress> ParseMailAddress(std::string_view text) {
    return Parser(text).Mailbox();
}
