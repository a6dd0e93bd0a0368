/*
 * Loads the first library that opens among several names and looks up its functions, keeping the
 * reason for a failure as text.
 */
#include "engine/dynlib/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    std::string failures;
    for (const char* name : names) {
        // Local: the library's symbols are found through this handle only.
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle_ != nullptr) {
            name_ = name;
            // Failures of earlier names are dropped, so error_ stays empty for Find.
            return;
        }
        const char* reason = dlerror();
        failures += failures.empty() ? "" : "; ";
        failures += reason != nullptr ? reason : name;
    }
    error_ = "cannot load " + failures;
}

void* SharedLibrary::Find(const char* name) {
    if (handle_ == nullptr) {
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(handle_, name);
    // Only the first missing function is recorded; later ones leave the message alone.
    if (symbol == nullptr && error_.empty()) {
        error_ = name_ + " has no function " + name;
    }
    return symbol;
}

}  // namespace engine
