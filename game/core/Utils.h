#pragma once

#include <string>
#include <string_view>

#include "engine/platform/AndroidBridge.h"

namespace engine {
class GameObject;
}

// Small shared helpers: layers over a whole object tree, and short on-screen messages through
// the native Android utility library. Its class-level state belongs to the running world.
class Utils {
public:
    // The native utility class.
    static constexpr std::string_view UTILS_CLASS = "com.pelwin07.utilslibrary.Utils";

    // The native utility object has been created.
    [[nodiscard]] static bool PluginReady();
    // The native utility object, or null before InitPlugin.
    [[nodiscard]] static engine::AndroidObjectPtr plugin();
    // No code reads it.
    [[nodiscard]] static bool& RequestShowRate();
    // The game is built for Android.
    [[nodiscard]] static constexpr bool AndroidPlatform() noexcept { return true; }

    // Puts `obj` and every object below it on `newLayer`; nothing for a null object.
    static void SetLayerRecursively(engine::GameObject* obj, int newLayer);

    // Creates the native utility object once and hands it the current activity.
    static void InitPlugin();
    // Shows `message` as a short system message.
    static void Toast(const std::string& message);

private:
    // Class-level state of the running world.
    struct State {
        bool PluginReady = false;
        engine::AndroidObjectPtr plugin;
        bool RequestShowRate = false;
    };

    static State& ClassState();
};
