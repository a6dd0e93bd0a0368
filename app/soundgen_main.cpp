// Makes the game's sound clips: reads the recipes and writes one WAV file per clip.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SoundRecipe.h"
#include "SoundSynth.h"

namespace {

// Turns a recipe file into WAV files in one pass: the whole text is read and parsed first, then
// each recipe is rendered to samples, written and reported before the next. A bad recipe file
// therefore writes nothing, while a failed write stops the run and leaves the clips already
// written.
constexpr const char* kUsage =
    "Usage: bramo-soundgen RECIPES.json OUTPUT_FOLDER\n"
    "Synthesises every clip of the recipe file and writes it as OUTPUT_FOLDER/<key>.wav.\n"
    "The game's clips: bramo-soundgen assets/Sounds/Recipes.json assets/Sounds\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        // Asked-for help goes to stdout with exit code 0; a wrong argument count prints the same
        // text to stderr and returns 2.
        std::fputs(kUsage, argc == 2 && std::string(argv[1]) == "--help" ? stdout : stderr);
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<soundgen::Recipe> recipes;
    if (const engine::Status status = soundgen::ReadRecipes(text.str(), recipes); !status.ok()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], status.message().c_str());
        return 1;
    }
    const std::filesystem::path folder = argv[2];
    for (const soundgen::Recipe& recipe : recipes) {
        const std::filesystem::path file = folder / (recipe.key + ".wav");
        const std::vector<float> samples = soundgen::Render(recipe);
        if (const engine::Status status = soundgen::WriteWav(file, samples); !status.ok()) {
            std::fprintf(stderr, "%s\n", status.message().c_str());
            return 1;
        }
        // Length is samples over rate: half of kSampleRate samples print as 0.50 s.
        std::printf("%s: %.2f s\n", file.string().c_str(),
                    static_cast<double>(samples.size()) / soundgen::kSampleRate);
    }
    return 0;
}
