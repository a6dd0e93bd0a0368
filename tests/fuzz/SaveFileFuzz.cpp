// The save file: whatever it holds, reading it never crashes, brings every field into range,
// and what is then written reads back as the same record.

#include <string_view>

#include "FuzzTarget.h"
#include "engine/fields/JsonFields.h"
#include "game/core/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    UserData record;
    if (!engine::FromJson(text, record).ok()) {
        return 0;
    }
    BringIntoRange(record);
    fuzz::Require(BringIntoRange(record).empty(), "a record in range stays as it is");
    fuzz::Require(record.level >= 1 && record.coins >= 0 && record.keyAmount >= 0,
                  "counts in range");
    const std::string written = engine::ToJson(record);
    UserData reread;
    engine::JsonReadContext context;
    engine::Json json;
    fuzz::Require(engine::ParseJson(written, json).ok(), "what is written parses");
    fuzz::Require(engine::FromJsonValue(json, reread, context).ok(), "what is written reads");
    fuzz::Require(context.mismatches.empty() && context.clamped.empty(), "nothing lost on reading");
    fuzz::Require(engine::ToJson(reread) == written, "the record reads back as written");
    return 0;
}
