// Runs a fuzz target over the files of its seed corpus, for builds without libFuzzer.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"

// The inputs are gathered in full before the first one runs, and a failed Require aborts the
// process inside the target, so the closing count is printed after a complete replay.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path given = argv[i];
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::recursive_directory_iterator(given)) {
                if (entry.is_regular_file()) {
                    inputs.push_back(entry.path());
                }
            }
        } else {
            inputs.push_back(given);
        }
    }
    // An existing but empty folder ends here too, with exit code 2, so a corpus without files does
    // not pass as a successful run.
    if (inputs.empty()) {
        std::cerr << "usage: " << argv[0] << " <corpus file or folder>...\n";
        return 2;
    }
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        // Braces, because with parentheses this line would declare a function.
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << "ran " << inputs.size() << " inputs\n";
    return 0;
}
