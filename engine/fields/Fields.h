#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A record lists its fields once, in declaration order, in a member template:
//
//     template <class V> void Fields(V& v) { v("coins", coins); v("level", level); }
//
// Every visitor (JSON reading and writing, cloning, reference remapping, debug dumps) walks
// that one list, so the forms of a record cannot drift apart.
// Visitor that accepts any field; used to ask whether a type lists its fields.
struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept HasFields = requires(T& record) {
    record.Fields(std::declval<FieldProbe&>());
};

// Addresses of a record's fields in declaration order; the source side of a field copy.
struct FieldAddressCollector {
    std::vector<const void*> addresses;

    template <class F>
    void operator()(const char*, F& field) {
        addresses.push_back(&field);
    }
};

// Assigns each field of a record from the field at the same position of another record
// of the same type, as gathered by FieldAddressCollector.
struct FieldAssigner {
    const std::vector<const void*>& source;
    std::size_t next = 0;

    template <class F>
    void operator()(const char*, F& field) {
        field = *static_cast<const F*>(source[next++]);
    }
};

// Copies every listed field of `from` into `to`; unlisted members of `to` are untouched.
template <HasFields T>
void CopyFields(const T& from, T& to) {
    FieldAddressCollector collector;
    const_cast<T&>(from).Fields(collector);
    FieldAssigner assigner{collector.addresses};
    to.Fields(assigner);
}

}  // namespace engine
