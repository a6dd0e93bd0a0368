/*
 * Turns the screenshot tool's arguments into a ScreenshotOptions by way of a table that pairs each
 * flag with a small function. The engine's command-line parser is given the table and the struct
 * to fill; a function stores its value and returns false when that value cannot be used. Options
 * that are not given keep the defaults declared in the struct. The help text is written separately
 * from the table, so a change to one needs the same change in the other.
 */
#include "ScreenshotOptions.h"

#include <array>

#include "engine/core/CommandLine.h"
#include "game/core/AssetManager.h"

namespace {

using Option = engine::CommandOption<ScreenshotOptions>;

// An option that takes a value fills the second slot; a bare flag leaves it null and fills the
// third. The functions capture nothing, which lets the whole table be constexpr. Repeatable
// options append to a vector, while the others overwrite what an earlier use stored.
constexpr std::array kOptions{
    Option{"--scene",
           [](std::string_view value, ScreenshotOptions& parsed) {
               // An empty name is accepted and equals the field's starting value, so it looks the
               // same as no scene given.
               parsed.scene = value;
               return true;
           }},
    Option{"--frame",
           [](std::string_view value, ScreenshotOptions& parsed) {
               int frame = 0;
               const bool ok = engine::ParseNumber(value, frame) && frame >= 1;
               // The number is stored even when it is refused, as in several options below, so the
               // fields mean something only after every function has returned true.
               parsed.frames.push_back(frame);
               return ok;
           }},
    Option{"--size",
           [](std::string_view value, ScreenshotOptions& parsed) {
               return engine::ParseSize(value, parsed.width, parsed.height);
           }},
    Option{"--level",
           [](std::string_view value, ScreenshotOptions& parsed) {
               int level = 0;
               // Levels count from 1, so 0 is refused. The field is optional, which keeps "not
               // given" apart from any level.
               const bool ok = engine::ParseNumber(value, level) && level >= 1;
               parsed.level = level;
               return ok;
           }},
    Option{"--seed",
           [](std::string_view value, ScreenshotOptions& parsed) {
               return engine::ParseSeed(value, parsed.seed);
           }},
    Option{"--out",
           [](std::string_view value, ScreenshotOptions& parsed) {
               parsed.out = value;
               // An empty path is refused here because it would replace the default file name with
               // nothing.
               return !value.empty();
           }},
    Option{"--play", nullptr, [](ScreenshotOptions& parsed) { parsed.play = true; }},
    Option{"--user",
           [](std::string_view value, ScreenshotOptions& parsed) {
               parsed.user = value;
               return !value.empty();
           }},
    Option{"--code",
           [](std::string_view value, ScreenshotOptions& parsed) {
               parsed.code = value;
               return !value.empty();
           }},
    Option{"--welcome", nullptr, [](ScreenshotOptions& parsed) { parsed.welcome = true; }},
    Option{"--bot", nullptr, [](ScreenshotOptions& parsed) { parsed.bot = true; }},
    Option{"--open",
           [](std::string_view value, ScreenshotOptions& parsed) {
               // Building a string from a string_view is an explicit conversion, so emplace_back
               // is needed where push_back would not compile.
               parsed.open.emplace_back(value);
               return !value.empty();
           }},
    Option{"--tap",
           [](std::string_view value, ScreenshotOptions& parsed) {
               // For "120,300@45" the comma is at 3 and the '@' at 7, so x is the 3 characters
               // from 0, y the 3 from 4, and the frame what follows the '@': 120, 300 and 45.
               const auto comma = value.find(',');
               const auto at = value.find('@');
               ScreenshotOptions::Tap tap;
               const bool ok =
                   comma != std::string_view::npos && at != std::string_view::npos && comma < at &&
                   engine::ParseNumber(value.substr(0, comma), tap.x) &&
                   engine::ParseNumber(value.substr(comma + 1, at - comma - 1), tap.y) &&
                   engine::ParseNumber(value.substr(at + 1), tap.frame) && tap.frame >= 1;
               parsed.taps.push_back(tap);
               return ok;
           }},
    Option{"--type",
           [](std::string_view value, ScreenshotOptions& parsed) {
               const auto at = value.rfind('@');
               ScreenshotOptions::Typing typing;
               const bool ok = at != std::string_view::npos && at > 0 &&
                               engine::ParseNumber(value.substr(at + 1), typing.frame) &&
                               typing.frame >= 1;
               // When the value is refused the text is left empty; `at` may then be npos, which
               // would otherwise take the whole value as text.
               typing.text = value.substr(0, ok ? at : 0);
               parsed.typing.push_back(typing);
               return ok;
           }},
    Option{"--escape",
           [](std::string_view value, ScreenshotOptions& parsed) {
               int frame = 0;
               const bool ok = engine::ParseNumber(value, frame) && frame >= 1;
               parsed.escapes.push_back(frame);
               return ok;
           }},
    Option{"--keys",
           [](std::string_view value, ScreenshotOptions& parsed) {
               int keys = 0;
               // Zero is a valid count here, unlike for levels and frames, and the optional field
               // tells it apart from an option that was not given.
               const bool ok = engine::ParseNumber(value, keys) && keys >= 0;
               parsed.keys = keys;
               return ok;
           }},
    Option{"--skin-progress",
           [](std::string_view value, ScreenshotOptions& parsed) {
               float progress = 0.0f;
               const bool ok = engine::ParseNumber(value, progress);
               parsed.skinProgress = progress;
               return ok;
           }},
    Option{"--skin",
           [](std::string_view value, ScreenshotOptions& parsed) {
               // Tries each skin by its number, so the enum values from Default to Janitor must be
               // consecutive. A skin added after Janitor is refused until this bound moves. The
               // name must match exactly, and an unknown one leaves the field unset.
               for (int k = static_cast<int>(PlayerSkin::Default);
                    k <= static_cast<int>(PlayerSkin::Janitor); ++k) {
                   if (AssetManager::SkinName(static_cast<PlayerSkin>(k)) == value) {
                       parsed.skin = static_cast<PlayerSkin>(k);
                       return true;
                   }
               }
               return false;
           }},
};

}  // namespace

// Starts from the struct's defaults and returns it whatever happens, so the caller has to look at
// `error` and `help` before using the rest.
ScreenshotOptions ParseScreenshotOptions(int argc, const char* const* argv) {
    ScreenshotOptions options;
    engine::ParseCommandLine(argc, argv, kOptions, options);
    return options;
}

// The size and output defaults quoted here repeat the initial values in ScreenshotOptions, and the
// skin names repeat what --skin accepts, so they have to be changed together.
std::string ScreenshotUsage(std::string_view program) {
    return "Usage: " + std::string(program) +
           " [options]\n"
           "Renders frame N of a scene offscreen (no display needed) and writes it as a PNG.\n"
           "\n"
           "  --scene NAME    scene of the build list to start with (default: FirebaseLogin, the\n"
           "                  game's start scene; Gameplay with --play or --bot)\n"
           "  --frame N       frame to capture, counted from 1 (default: 60); repeated, the\n"
           "                  frames go side by side into one contact sheet\n"
           "  --size WxH      picture size in pixels (default: 540x960)\n"
           "  --level N       saved level the profile holds before the scene loads\n"
           "  --seed N        seed of the random numbers (default: random)\n"
           "  --play          tap once after the scene loads, as a player starting a run does\n"
           "  --bot           the careful bot plays the run\n"
           "  --open NAME     open the screen NAME over the scene in frame 4 (repeatable)\n"
           "  --tap X,Y@F     click at pixel X,Y (from the top-left) in frame F (repeatable)\n"
           "  --type TEXT@F   type TEXT into the focused field in frame F (repeatable)\n"
           "  --escape F      press Escape in frame F (repeatable; during a run it pauses)\n"
           "  --keys N        keys the profile holds before the scene loads\n"
           "  --skin-progress V  skin bar (0 to 1) the profile holds before the scene loads\n"
           "  --skin NAME     skin the babies wear (Default, Boxer, Thief, Chef, Cyclist, Mime,\n"
           "                  Janitor)\n"
           "  --user UID      logged in as UID: the game's own backend runs in the data folder\n"
           "                  (BRAMO_DATA_DIR/backend) and the main menu shows this user\n"
           "  --code CODE     with --user: the user's access code (from the mail the backend\n"
           "                  sent); the backend checks it and records the login\n"
           "  --welcome       with --user: the welcome panel of a fresh login is due\n"
           "  --out FILE.png  where to write the picture (default: screenshot.png)\n"
           "  --help          show this text\n"
           "\n"
           "Unless BRAMO_DATA_DIR and BRAMO_CONFIG_DIR are set, the run uses fresh temporary\n"
           "data and settings folders, removed at the end, so the player's own save and\n"
           "preferences are neither read nor changed. Starting on the\n"
           "login scene, it talks to the backend as the game does (its own on 127.0.0.1 unless\n"
           "one is configured); a debug build shows that backend's mail as toasts.\n";
}
