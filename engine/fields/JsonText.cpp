#include "engine/fields/JsonText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Members = Json::object_t::Container;

// Objects up to this many members find a repeated key by looking through them; larger ones
// keep an index, so that reading stays linear in the number of keys.
constexpr std::size_t kScannedMembers = 16;

// What went wrong at the failing position, in the reader's own words and without any of the
// text read: that text can hold anything the player typed.
std::string FailureKind(const nlohmann::detail::exception& error) {
    if (error.id >= 400 && error.id < 500) {
        return "number out of range";
    }
    const std::string_view what = error.what();
    const std::size_t start = what.find("syntax error");
    if (start == std::string_view::npos) {
        return "syntax error";
    }
    // The lexer's message is followed by the text it last read, which is left out.
    const std::size_t end = what.find("; last read", start);
    return std::string(what.substr(start, end == std::string_view::npos ? end : end - start));
}

// Builds the document from the reader's events in one pass: the depth is checked as each
// container opens, and a key that repeats in an object replaces the earlier value in place
// (the last one wins, at the position of the first).
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    DocumentBuilder(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return Place(Json()); }
    bool boolean(bool value) { return Place(Json(value)); }
    bool number_integer(number_integer_t value) { return Place(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Place(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Place(Json(value)); }
    bool string(string_t& value) { return Place(Json(std::move(value))); }
    bool binary(binary_t& value) { return Place(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& name) {
        Container& top = open_.back();
        Members& members = top.value->get_ref<Json::object_t&>();
        if (const std::size_t earlier = Find(top, members, name); earlier != members.size()) {
            pending_ = &members[earlier].second;
            return true;
        }
        members.emplace_back(std::move(name), Json());
        if (members.size() > kScannedMembers) {
            top.index.Add(members, members.size() - 1);
        }
        pending_ = &members.back().second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) {
        failure_ = "not JSON: " + FailureKind(error) + " at byte " + std::to_string(position);
        return false;
    }

    // Why the document was refused; empty when it was not.
    [[nodiscard]] const std::string& failure() const noexcept { return failure_; }

private:
    // Positions of an object's keys by their hash, open addressing over the members
    // themselves, so that no key is copied. Slots hold position + 1; 0 is empty.
    class KeyIndex {
    public:
        // Position of `name` among the members, or members.size() when absent.
        [[nodiscard]] std::size_t Find(const Members& members, std::string_view name) const {
            for (std::size_t slot = Start(name);; slot = (slot + 1) & (slots_.size() - 1)) {
                const std::uint32_t held = slots_[slot];
                if (held == 0) {
                    return members.size();
                }
                if (members[held - 1].first == name) {
                    return held - 1;
                }
            }
        }
        // Notes the member at `position`, which the members already hold.
        void Add(const Members& members, std::size_t position) {
            if (2 * (position + 1) > slots_.size()) {
                slots_.assign(std::bit_ceil(4 * (position + 1)), 0);
                for (std::size_t i = 0; i < position; ++i) {
                    Insert(members[i].first, i);
                }
            }
            Insert(members[position].first, position);
        }
        [[nodiscard]] bool empty() const noexcept { return slots_.empty(); }

    private:
        [[nodiscard]] std::size_t Start(std::string_view name) const {
            return std::hash<std::string_view>{}(name) & (slots_.size() - 1);
        }
        void Insert(std::string_view name, std::size_t position) {
            std::size_t slot = Start(name);
            while (slots_[slot] != 0) {
                slot = (slot + 1) & (slots_.size() - 1);
            }
            slots_[slot] = static_cast<std::uint32_t>(position + 1);
        }

        std::vector<std::uint32_t> slots_;
    };

    struct Container {
        Json* value;
        // Set up once an object has more than kScannedMembers keys.
        KeyIndex index;
    };

    // Position of `name` among the members, or members.size() when it is new.
    static std::size_t Find(const Container& top, const Members& members, const std::string& name) {
        if (!top.index.empty()) {
            return top.index.Find(members, name);
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].first == name) {
                return i;
            }
        }
        return members.size();
    }

    // Puts a value where the document expects the next one; returns where it went.
    Json* Put(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& top = *open_.back().value;
        if (top.is_array()) {
            auto& elements = top.get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *pending_ = std::move(value);
        return pending_;
    }

    bool Place(Json value) {
        Put(std::move(value));
        return true;
    }

    bool Open(Json container) {
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            failure_ = "JSON document nests deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        // Only the innermost open container grows, so the places of the outer ones hold.
        open_.push_back(Container{Put(std::move(container)), {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    int maxDepth_;
    std::vector<Container> open_;
    Json* pending_ = nullptr;
    std::string failure_;
};

}  // namespace

Status ParseJson(std::string_view text, Json& out, const JsonLimits& limits) {
    out = Json();
    if (text.size() > limits.maxBytes) {
        return Status::Error("JSON document of " + std::to_string(text.size()) +
                             " bytes exceeds the limit of " + std::to_string(limits.maxBytes));
    }
    Json document;
    DocumentBuilder builder(document, limits.maxDepth);
    bool complete = false;
    try {
        complete = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json,
                                   /*strict=*/true, /*ignore_comments=*/false);
    } catch (const Json::exception& error) {
        return Status::Error("not JSON: " + FailureKind(error));
    }
    if (!complete) {
        return Status::Error(builder.failure().empty() ? "not JSON" : builder.failure());
    }
    out = std::move(document);
    return Status::Ok();
}

std::string DumpCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool NarrowToFloat(double value, float& out) noexcept {
    // Numbers below this round to a finite float; the largest float's shortest form,
    // 3.4028235e+38, reads back as a double just above that float but below this bound.
    constexpr double kRoundsToFinite = 0x1.ffffffp127;
    if (std::fabs(value) < kRoundsToFinite) {
        out = static_cast<float>(value);
        return true;
    }
    const float largest = std::numeric_limits<float>::max();
    out = value > 0 ? largest : -largest;
    return false;
}

Json ShortestFloat(float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity or NaN; the standard utility writes them as null.
        return Json();
    }
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) {
        return Json(static_cast<double>(value));
    }
    // The double nearest to the shortest decimal form prints back as that same form.
    double nearest = 0.0;
    std::from_chars(buffer, end, nearest);
    return Json(nearest);
}

}  // namespace engine
