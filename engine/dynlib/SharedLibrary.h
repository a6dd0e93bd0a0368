#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A system library opened while the program runs rather than before `main`: only the parts of
// the game that need it pay for loading it, and its symbols stay out of the program's global
// scope, so libraries loaded later (the GL driver) look their symbols up among fewer. It stays
// loaded for the rest of the process: libraries such as libcurl and GLib cannot be unloaded
// safely once used.
class SharedLibrary {
public:
    // Opens the first of `names` (file names such as "libcurl.so.4") that loads. On failure
    // the library is not open and error() says what was tried and why it failed.
    explicit SharedLibrary(std::initializer_list<const char*> names);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    [[nodiscard]] bool open() const noexcept { return handle_ != nullptr; }
    // Why the library or one of its functions is missing; empty while nothing failed.
    [[nodiscard]] const std::string& error() const noexcept { return error_; }

    // Points `function` at the library's function `name` (or its dependencies'). On failure
    // it stays null, error() names the function, and Resolve returns false.
    template <class Function>
    bool Resolve(const char* name, Function*& function) {
        function = reinterpret_cast<Function*>(Find(name));
        return function != nullptr;
    }

private:
    void* Find(const char* name);

    void* handle_ = nullptr;
    std::string name_;
    std::string error_;
};

// A library's table of functions, looked up once for the whole process, or why it could not
// be: what each library's `Load` keeps in a function-local static.
template <class Functions>
struct LoadedFunctions {
    Functions functions;
    std::string error;

    // The table, or null with the reason in `why`.
    const Functions* Get(std::string& why) const {
        why = error;
        return error.empty() ? &functions : nullptr;
    }
};

}  // namespace engine
