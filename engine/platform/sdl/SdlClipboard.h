#pragma once

#include <string>

#include "engine/platform/Clipboard.h"

namespace engine {

// The desktop's clipboard through SDL (needs SDL's video started). Where SDL cannot reach a
// system clipboard (the offscreen driver), text stays in the process instead.
class SdlClipboard final : public ClipboardStore {
public:
    [[nodiscard]] std::string GetText() override;
    void SetText(const std::string& text) override;

private:
    MemoryClipboard fallback_;
};

}  // namespace engine
