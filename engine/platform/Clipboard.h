#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

class World;

// Where copied text goes and pasted text comes from.
class ClipboardStore {
public:
    virtual ~ClipboardStore() = default;

    // The text on the clipboard; empty when there is none or it cannot be read.
    [[nodiscard]] virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
};

// A clipboard inside the process: headless runs, tests, and the fallback of the desktop's.
class MemoryClipboard final : public ClipboardStore {
public:
    [[nodiscard]] std::string GetText() override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

// The clipboard of the current world, through the world's store (a MemoryClipboard until one
// is installed).
class Clipboard {
public:
    // Replaces the world's store.
    template <class T>
    static T& Install(World& world, std::unique_ptr<T> store) {
        T& installed = *store;
        InstallStore(world, std::move(store));
        return installed;
    }

    [[nodiscard]] static std::string text();
    static void SetText(const std::string& text);

private:
    static void InstallStore(World& world, std::unique_ptr<ClipboardStore> store);
};

}  // namespace engine
