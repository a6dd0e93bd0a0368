/*
 * Plays the levels one after another with the bot, prints and stores a line for each, and keeps
 * the results in a vector from which the summary and the bar plot are made. The contact sheet does
 * not use those results: it plays the authored levels a second time with a hook that renders a
 * frame. Both pictures are drawn on the software `Canvas` and written as PNG. Authored levels come
 * first in the vector, and the summary and plot rely on that order.
 */
#include "LevelReport.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/HiddenGlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "game/bot/LevelRun.h"
#include "game/core/AssetManager.h"

namespace {

constexpr const char* kHeader = "level  end   babies  balloons  gems  keys  seconds";

// Pixel size of one frame of the contact sheet, and its columns.
constexpr int kTileWidth = 180;
constexpr int kTileHeight = 320;
constexpr int kSheetColumns = 10;

struct Rgb {
    std::uint8_t r, g, b;
};

// A picture drawn in software, the top row first.
class Canvas {
public:
    Canvas(int width, int height, Rgb background) {
        image_.width = width;
        image_.height = height;
        // Four bytes per pixel, in the order red, green, blue, alpha.
        image_.rgba.resize(static_cast<std::size_t>(width * height) * 4);
        Fill(0, 0, width, height, background);
    }

    // Fills the rectangle from (x, y), counted from the top-left, clipped to the picture.
    void Fill(int x, int y, int w, int h, Rgb c) {
        // Limiting the loops does the clipping: x = -2 with w = 5 fills columns 0 to 2, and a
        // rectangle wholly outside runs no iteration.
        for (int row = std::max(y, 0); row < std::min(y + h, image_.height); ++row) {
            for (int col = std::max(x, 0); col < std::min(x + w, image_.width); ++col) {
                const auto at = static_cast<std::size_t>(row * image_.width + col) * 4;
                image_.rgba[at] = c.r;
                image_.rgba[at + 1] = c.g;
                image_.rgba[at + 2] = c.b;
                image_.rgba[at + 3] = 255;
            }
        }
    }

    // Copies `tile` with its top-left corner at (x, y).
    void Paste(const engine::gl::PixelImage& tile, int x, int y) {
        // Clips at the right and bottom edges only, so `x` and `y` must not be negative.
        for (int row = 0; row < tile.height && y + row < image_.height; ++row) {
            for (int col = 0; col < tile.width && x + col < image_.width; ++col) {
                const auto from = static_cast<std::size_t>(row * tile.width + col) * 4;
                const auto to = static_cast<std::size_t>((y + row) * image_.width + x + col) * 4;
                std::copy_n(tile.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                            image_.rgba.begin() + static_cast<std::ptrdiff_t>(to));
            }
        }
    }

    [[nodiscard]] const engine::gl::PixelImage& image() const noexcept { return image_; }

private:
    engine::gl::PixelImage image_;
};

// Babies at the finish by level as bars: green for a win, red for a loss; generated levels
// after a gap, in blue shades; a grey line every five babies.
Canvas Plot(const std::vector<LevelRun>& runs) {
    constexpr int kBar = 10;
    constexpr int kUnit = 8;
    constexpr int kMargin = 20;
    // Starting at 5 gives the plot a usable height and a second grid line even when there are no
    // runs or no baby reached the finish.
    int most = 5;
    for (const LevelRun& run : runs) {
        most = std::max(most, run.babiesAtFinish);
    }
    // A best result of 12 babies gives 96 pixels, a canvas 136 high with its margins, and grid
    // lines at 0, 5 and 10.
    const int plotHeight = most * kUnit;
    // The two extra bar widths are room for the gap before the generated levels; it is reserved
    // even when none were played.
    const int width = 2 * kMargin + static_cast<int>(runs.size() + 2) * kBar;
    Canvas canvas(width, plotHeight + 2 * kMargin, {250, 250, 250});
    for (int b = 0; b <= most; b += 5) {
        canvas.Fill(kMargin, kMargin + plotHeight - b * kUnit, width - 2 * kMargin, 1,
                    {200, 200, 200});
    }
    int x = kMargin;
    for (const LevelRun& run : runs) {
        // Matches only the first generated level, so the gap is inserted once.
        if (run.level == AssetManager::levelCount + 1) {
            x += 2 * kBar;
        }
        const bool generated = run.level > AssetManager::levelCount;
        // The loss is tested first, so a lost generated level is red too and only a won one is
        // blue.
        const Rgb colour = !run.won    ? Rgb{220, 60, 60}
                           : generated ? Rgb{70, 120, 220}
                                       : Rgb{60, 170, 90};
        // At least two pixels, so that a level finished with no babies still shows its colour.
        const int h = std::max(run.babiesAtFinish * kUnit, 2);
        // Rows count downwards, so a bar starts `h` above the base line. It is inset by one pixel
        // on both sides, which leaves two pixels between neighbours.
        canvas.Fill(x + 1, kMargin + plotHeight - h, kBar - 2, h, colour);
        x += kBar;
    }
    canvas.Fill(kMargin, kMargin + plotHeight, width - 2 * kMargin, 2, {60, 60, 60});
    return canvas;
}

// Takes a range rather than the vector, so the authored and generated parts can be counted
// separately.
long Won(std::vector<LevelRun>::const_iterator first, std::vector<LevelRun>::const_iterator last) {
    return std::count_if(first, last, [](const LevelRun& r) { return r.won; });
}

double SimulatedSeconds(const std::vector<LevelRun>& runs) {
    double seconds = 0.0;
    for (const LevelRun& run : runs) {
        seconds += run.seconds;
    }
    return seconds;
}

// Reports the outcome itself, success on stdout and failure on stderr; the caller only needs the
// result for the exit code.
bool Write(const Canvas& canvas, const std::filesystem::path& path) {
    std::string error;
    if (!engine::gl::WritePng(canvas.image(), path.string(), error)) {
        std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.string().c_str());
    return true;
}

// One frame from the middle of every authored level, rendered offscreen.
bool ContactSheet(const std::filesystem::path& path) {
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before the window is opened below.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    const auto window =
        engine::sdl::OpenHiddenGlWindow("bramo-headless", kTileWidth, kTileHeight, error);
    if (!window) {
        std::fprintf(stderr, "no contact sheet: %s\n", error.c_str());
        return false;
    }
    // Tiles use the drawable size the window really has, which can differ from the size asked for.
    const glm::ivec2 size = window->drawableSize();
    // Rounds up so a partly filled last row gets its space: 60 levels give (60 + 9) / 10 = 6 rows,
    // 61 would give 7.
    const int rows = (AssetManager::levelCount + kSheetColumns - 1) / kSheetColumns;
    Canvas sheet(kSheetColumns * size.x, rows * size.y, {0, 0, 0});
    for (int level = 1; level <= AssetManager::levelCount; ++level) {
        // Handed to the bot run to be called with the level's world. A new renderer is made for
        // each level, as each run passes in its own world. If that fails, the level's tile stays
        // black and the other levels go on.
        const auto halfway = [&](engine::World& world) {
            engine::Screen::SetResolution(size.x, size.y);
            auto renderer = engine::GlRenderer::Create(error);
            if (!renderer) {
                return false;
            }
            engine::InstallRenderer(world, std::move(renderer));
            // One step with the renderer installed draws the frame that is read back next.
            world.Step(1.0f / 60.0f);
            // Levels count from 1 and tiles from 0: level 23 goes to column 22 % 10 = 2 and row 22
            // / 10 = 2.
            sheet.Paste(engine::gl::ReadFramebuffer(size.x, size.y),
                        ((level - 1) % kSheetColumns) * size.x,
                        ((level - 1) / kSheetColumns) * size.y);
            return false;
        };
        (void)PlayLevelWithBot(level, 7, 240.0f, halfway);
    }
    return Write(sheet, path);
}

}  // namespace

int RunLevelReport(const LevelReportOptions& options) {
    const std::filesystem::path folder(options.folder);
    std::error_code made;
    // The overload with an error code does not throw, so a failure here does not end the report.
    std::filesystem::create_directories(folder, made);
    std::ofstream table(folder / "levels.txt");
    std::printf("%s\n", kHeader);
    table << kHeader << '\n';
    std::vector<LevelRun> runs;
    // A negative count of generated levels is treated as none.
    const int last = AssetManager::levelCount + std::max(options.generated, 0);
    double wallSeconds = 0.0;
    for (int level = 1; level <= last; ++level) {
        const auto started = std::chrono::steady_clock::now();
        // The level number doubles as the seed, so a level is given the same seed in every report.
        runs.push_back(PlayLevelWithBot(level, static_cast<std::uint32_t>(level)));
        // Only the play itself is timed; printing and the pictures stay out of the
        // simulated-per-wall ratio.
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string line = FormatRun(runs.back());
        // Each line shows as soon as its level is played.
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        table << line << std::endl;
    }
    // The index where the generated levels begin in `runs`: with 60 authored and 20 generated
    // levels, 0 to 59 are authored and 60 to 79 generated.
    const auto authored = std::min(runs.size(), static_cast<std::size_t>(AssetManager::levelCount));
    // The floor of 1e-9 on the wall time keeps the ratio from dividing by zero.
    const std::string summary = fmt::format(
        "authored levels: won {} of {}; generated levels: won {} of {}; {:.0f} simulated seconds "
        "per wall second",
        Won(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(authored)), authored,
        Won(runs.begin() + static_cast<std::ptrdiff_t>(authored), runs.end()),
        runs.size() - authored, SimulatedSeconds(runs) / std::max(wallSeconds, 1e-9));
    std::printf("%s\n", summary.c_str());
    table << summary << '\n';
    // Both pictures are attempted before the results are combined, so a failed plot does not skip
    // the contact sheet. Lost levels do not affect the exit code.
    const bool plotted = Write(Plot(runs), folder / "babies.png");
    const bool sheet = ContactSheet(folder / "contact-sheet.png");
    return plotted && sheet ? 0 : 1;
}
