#pragma once

#include <string>

#include "engine/platform/AddressOpener.h"

namespace engine {

// Opens addresses in the desktop's browser through SDL.
class SdlAddressOpener final : public AddressOpener {
public:
    bool Open(const std::string& address) override;
};

}  // namespace engine
