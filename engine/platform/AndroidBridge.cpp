#include "engine/platform/AndroidBridge.h"

#include <deque>
#include <map>
#include <utility>

#include <spdlog/fmt/fmt.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Toasts.h"

namespace engine {
namespace {

struct AndroidStatics {
    std::deque<AndroidCall> calls;
    // Stand-ins by class name, then by method name.
    std::map<std::string, std::map<std::string, AndroidBridge::Method, std::less<>>, std::less<>>
        standIns;
    AndroidObjectPtr activity;
    // Shared by NewObject and CurrentActivity, so ids are unique within a world; 0 is left as the
    // unset value of AndroidCall.
    std::uint64_t nextId = 1;
};

AndroidStatics& Current() {
    return World::Require().Statics<AndroidStatics>();
}

void Remember(AndroidStatics& statics, AndroidCall call) {
    statics.calls.push_back(std::move(call));
    // Drops from the front: call 257 pushes out call 1.
    while (statics.calls.size() > AndroidBridge::kRecordLimit) {
        statics.calls.pop_front();
    }
}

// The result points into the map, so SetStandIn for the same names changes the function behind it.
const AndroidBridge::Method* FindStandIn(const AndroidStatics& statics, std::string_view className,
                                         std::string_view method) {
    const auto forClass = statics.standIns.find(className);
    if (forClass == statics.standIns.end()) {
        return nullptr;
    }
    const auto found = forClass->second.find(method);
    return found != forClass->second.end() ? &found->second : nullptr;
}

// Arguments in a readable form for logs: "text", <class #id>.
std::string Describe(const std::vector<AndroidArg>& args) {
    std::string text;
    for (const AndroidArg& arg : args) {
        if (!text.empty()) {
            text += ", ";
        }
        if (const std::string* value = std::get_if<std::string>(&arg)) {
            text += fmt::format("\"{}\"", *value);
        } else if (const AndroidObjectPtr& object = std::get<AndroidObjectPtr>(arg)) {
            text += fmt::format("<{} #{}>", object->className(), object->id());
        } else {
            text += "null";
        }
    }
    return text;
}

}  // namespace

void AndroidObject::Call(std::string_view method, std::vector<AndroidArg> args) {
    AndroidStatics& statics = Current();
    Remember(statics, {className_, id_, std::string(method), args});
    const AndroidBridge::Method* found = FindStandIn(statics, className_, method);
    if (found == nullptr) {
        log::Debug("Android call {}.{}({}) has no desktop stand-in and does nothing", className_,
                   method, Describe(args));
        return;
    }
    // A copy: the stand-in may replace itself.
    const AndroidBridge::Method standIn = *found;
    standIn(*this, args);
}

AndroidObjectPtr AndroidBridge::NewObject(std::string className, std::vector<AndroidArg> args) {
    AndroidStatics& statics = Current();
    auto object = std::make_shared<AndroidObject>(std::move(className), statics.nextId++);
    // Reads the name from the object, as `className` has been moved from.
    Remember(statics,
             {object->className(), object->id(), std::string(kConstructor), std::move(args)});
    return object;
}

AndroidObjectPtr AndroidBridge::CurrentActivity() {
    AndroidStatics& statics = Current();
    // Made on first request and kept; unlike NewObject, this leaves no entry in the call record.
    if (!statics.activity) {
        statics.activity =
            std::make_shared<AndroidObject>(std::string(kActivityClass), statics.nextId++);
    }
    return statics.activity;
}

void AndroidBridge::SetStandIn(World& world, std::string className, std::string method,
                               Method standIn) {
    world.Statics<AndroidStatics>().standIns[std::move(className)][std::move(method)] =
        std::move(standIn);
}

void AndroidBridge::ForwardToastsToQueue(World& world, std::string className) {
    World* target = &world;
    SetStandIn(world, className, "SetActivity",
               [](AndroidObject&, const std::vector<AndroidArg>&) {});
    SetStandIn(world, std::move(className), "Toast",
               [target](AndroidObject& self, const std::vector<AndroidArg>& args) {
                   // There must be exactly one argument and it must hold text; an object or a
                   // wrong count gives null.
                   const std::string* text =
                       args.size() == 1 ? std::get_if<std::string>(&args.front()) : nullptr;
                   if (text == nullptr) {
                       log::Warning("{}.Toast takes one text argument; the call shows nothing",
                                    self.className());
                       return;
                   }
                   // Uses the world given at registration, not the current one.
                   Toasts::Of(*target).Show(*text);
               });
}

std::vector<AndroidCall> AndroidBridge::Calls(World& world) {
    const auto& calls = world.Statics<AndroidStatics>().calls;
    return {calls.begin(), calls.end()};
}

void AndroidBridge::ClearCalls(World& world) {
    world.Statics<AndroidStatics>().calls.clear();
}

}  // namespace engine
