#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class AndroidObject;
class World;

// An object of the Android side, shared by whoever holds it.
using AndroidObjectPtr = std::shared_ptr<AndroidObject>;
// An argument of a call to the Android side: text or an object.
using AndroidArg = std::variant<std::string, AndroidObjectPtr>;

// One call that reached the Android side.
struct AndroidCall {
    // The class of the object called.
    std::string className;
    // Which object of the world it was (1 for the first one made).
    std::uint64_t objectId = 0;
    // The method, or AndroidBridge::kConstructor for the making of the object.
    std::string method;
    std::vector<AndroidArg> args;
};

// A stand-in for an object of a native Android class: calls on it go to the desktop
// stand-in registered for its class and method in the current world, if any, and are kept
// in the world's call record either way.
class AndroidObject {
public:
    AndroidObject(std::string className, std::uint64_t id)
        : className_(std::move(className)), id_(id) {}

    [[nodiscard]] const std::string& className() const noexcept { return className_; }
    [[nodiscard]] std::uint64_t id() const noexcept { return id_; }

    // Calls `method` with `args` on the Android side.
    void Call(std::string_view method, std::vector<AndroidArg> args = {});

private:
    std::string className_;
    std::uint64_t id_;
};

// The desktop's stand-in for the bridge to native Android classes. No Android code runs
// here: an object is made by class name, and a method reaches whatever desktop stand-in the
// world registered for it (a toast method to the toast queue, for example). Every making and
// every call is recorded in order, so tests can check names, arguments and order.
class AndroidBridge {
public:
    // The method name of the record of an object's making.
    static constexpr std::string_view kConstructor = "<init>";
    // The class of the object that stands for the app's activity.
    static constexpr std::string_view kActivityClass = "android.app.Activity";
    // Calls kept per world; older ones are forgotten.
    static constexpr std::size_t kRecordLimit = 256;

    using Method = std::function<void(AndroidObject& self, const std::vector<AndroidArg>& args)>;

    // Makes an object of the native class `className` with constructor `args`.
    [[nodiscard]] static AndroidObjectPtr NewObject(std::string className,
                                                    std::vector<AndroidArg> args = {});
    // The object of the app's current activity: the same one for the life of the world.
    [[nodiscard]] static AndroidObjectPtr CurrentActivity();

    // Lets calls of `method` on objects of `className` in `world` run `standIn`.
    static void SetStandIn(World& world, std::string className, std::string method, Method standIn);
    // Makes `className` a utility class whose method "Toast" (one text argument) shows the
    // text in the world's toast queue, and whose "SetActivity" is accepted.
    static void ForwardToastsToQueue(World& world, std::string className);

    // The calls made in the world, oldest first.
    [[nodiscard]] static std::vector<AndroidCall> Calls(World& world);
    static void ClearCalls(World& world);
};

}  // namespace engine
