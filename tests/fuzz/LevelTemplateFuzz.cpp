// Level templates: whatever a level file holds, reading it never crashes, and the template
// of a tree that was read is text the bounded reader takes again.

#include <memory>
#include <string_view>

#include "FuzzTarget.h"
#include "engine/core/World.h"
#include "engine/fields/JsonText.h"
#include "engine/resources/TemplateJson.h"
#include "game/loop/GameContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Templates are read into the world that exists for the whole run.
    static engine::World world;
    static const bool registered = [] {
        fuzz::Quiet();
        RegisterGameContent();
        return true;
    }();
    static_cast<void>(registered);
    engine::Json document;
    if (!engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document)
             .ok()) {
        return 0;
    }
    std::unique_ptr<engine::GameObject> tree;
    if (!engine::ReadTemplate(document, tree).ok()) {
        return 0;
    }
    engine::Json written;
    fuzz::Require(
        engine::ParseJson(engine::DumpCompact(engine::WriteTemplate(*tree)), written).ok(),
        "the template of a tree that was read parses again");
    return 0;
}
