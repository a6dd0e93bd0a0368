/*
 * Reads sound recipes from JSON text into Recipe values that the synthesiser can render.
 * ReadRecipes checks the outer shape and the fields of each clip, then hands every layer object to
 * ReadLayer, which matches its keys against the wave names and a table of number fields. Missing
 * optional fields keep the struct defaults. The first problem ends the reading with an error,
 * which names the clip once its key is known.
 */
#include "SoundRecipe.h"

#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace soundgen {
namespace {

using Json = nlohmann::json;

constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves{{
    {"sine", Wave::Sine},
    {"triangle", Wave::Triangle},
    {"square", Wave::Square},
    {"saw", Wave::Saw},
    {"noise", Wave::Noise},
}};

// Reads a number into `out`; false when `value` is not one.
bool ReadNumber(const Json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    out = value.get<float>();
    return true;
}

engine::Status ReadLayer(const Json& in, Layer& layer, const std::string& where) {
    if (!in.is_object()) {
        return engine::Status::Error(where + ": a layer must be an object");
    }
    // The pointers lead into this call's layer, so the table is rebuilt for each one. A null
    // target marks "hz", which has no field of its own.
    const std::array<std::pair<std::string_view, float*>, 12> numbers{{
        {"start", &layer.start},
        {"length", &layer.length},
        {"fromHz", &layer.fromHz},
        {"toHz", &layer.toHz},
        {"gain", &layer.gain},
        {"attack", &layer.attack},
        {"decay", &layer.decay},
        {"fromCutoff", &layer.fromCutoff},
        {"toCutoff", &layer.toCutoff},
        {"tremolo", &layer.tremolo},
        {"tremoloHz", &layer.tremoloHz},
        {"hz", nullptr},
    }};
    for (const auto& [name, value] : in.items()) {
        if (name == "wave") {
            // A value that is not a string becomes an empty name, which matches no wave and is
            // refused below.
            const auto found = value.is_string() ? value.get<std::string>() : std::string();
            bool known = false;
            for (const auto& [waveName, wave] : kWaves) {
                if (found == waveName) {
                    layer.wave = wave;
                    known = true;
                }
            }
            if (!known) {
                return engine::Status::Error(where + ": unknown wave '" + found + "'");
            }
            continue;
        }
        // Stays false both when no name matches and when the value is not a number, so one message
        // covers both cases.
        bool read = false;
        for (const auto& [numberName, target] : numbers) {
            if (name != numberName) {
                continue;
            }
            // "hz" sets both ends of a steady tone.
            float steady = 0.0f;
            read = ReadNumber(value, target != nullptr ? *target : steady);
            if (read && target == nullptr) {
                // The JSON library walks keys in sorted order, not text order: "fromHz", "hz",
                // "toHz". So "hz": 220 with "toHz": 440 glides from 220 to 440, while a "fromHz"
                // beside "hz" is overwritten.
                layer.fromHz = layer.toHz = steady;
            }
        }
        if (!read) {
            return engine::Status::Error(where + ": bad or unknown key '" + name + "'");
        }
    }
    return engine::Status::Ok();
}

}  // namespace

engine::Status ReadRecipes(const std::string& text, std::vector<Recipe>& recipes) {
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // catches.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.contains("clips") || !document["clips"].is_array()) {
        return engine::Status::Error("the recipes must be a JSON object with a \"clips\" array");
    }
    for (const Json& clip : document["clips"]) {
        Recipe recipe;
        // The order matters: each key is looked up only after contains has confirmed it, since
        // indexing a const object needs the key to exist.
        if (!clip.is_object() || !clip.contains("key") || !clip["key"].is_string() ||
            !clip.contains("layers") || !clip["layers"].is_array()) {
            return engine::Status::Error("every clip needs a \"key\" and a \"layers\" array");
        }
        recipe.key = clip["key"].get<std::string>();
        if (clip.contains("length") && !ReadNumber(clip["length"], recipe.length)) {
            return engine::Status::Error(recipe.key + ": bad length");
        }
        for (const Json& layer : clip["layers"]) {
            Layer read;
            if (engine::Status status = ReadLayer(layer, read, recipe.key); !status.ok()) {
                return status;
            }
            recipe.layers.push_back(read);
        }
        // Clips are appended as they pass, so after an error `recipes` still holds the ones read
        // before it.
        recipes.push_back(std::move(recipe));
    }
    return engine::Status::Ok();
}

}  // namespace soundgen
