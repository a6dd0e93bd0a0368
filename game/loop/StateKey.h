#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

// The key of a state: an enumeration value that keeps its enumeration type and its name. Two
// keys are equal when both the type and the value are; the name is only for messages. Any
// enumeration E with a `StateKeyName(E)` found next to it can be a key.
class StateKey {
public:
    // Implicit, so that a machine is driven with the enumeration values themselves.
    template <class E>
    requires std::is_enum_v<E> StateKey(E key)  // NOLINT(google-explicit-constructor)
        : type_(typeid(E)),
          value_(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(key))),
          name_(StateKeyName(key)) {}

    // The enumeration name of the value, as messages show it.
    [[nodiscard]] const std::string& name() const noexcept { return name_; }

    friend bool operator==(const StateKey& a, const StateKey& b) noexcept {
        return a.type_ == b.type_ && a.value_ == b.value_;
    }
    // Orders by type, then value, for the machine's table.
    friend bool operator<(const StateKey& a, const StateKey& b) noexcept {
        return a.type_ != b.type_ ? a.type_ < b.type_ : a.value_ < b.value_;
    }

private:
    std::type_index type_;
    std::int64_t value_;
    std::string name_;
};
