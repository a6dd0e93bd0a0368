#include "GlDriverHold.h"

#include <dlfcn.h>
#include <link.h>
#include <string_view>

namespace {

bool IsDriverModule(std::string_view path) {
    return path.find("_dri.so") != std::string_view::npos ||
           path.find("libgallium") != std::string_view::npos ||
           path.find("libLLVM") != std::string_view::npos;
}

int HoldIfDriver(dl_phdr_info* info, std::size_t /*size*/, void* /*data*/) {
    if (info->dlpi_name != nullptr && IsDriverModule(info->dlpi_name)) {
        // The handle is deliberately never closed: RTLD_NODELETE keeps the module mapped.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

}  // namespace

void HoldGlDriverLoaded() {
    dl_iterate_phdr(&HoldIfDriver, nullptr);
}
