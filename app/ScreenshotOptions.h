#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PlayerSkin.h"

// What the screenshot tool is asked to render, read from its command line.
struct ScreenshotOptions {
    std::string scene;
    // Frames to capture, counted from 1; several make a contact sheet of them in a row.
    std::vector<int> frames;
    int width = 540;
    int height = 960;
    std::optional<int> level;
    std::optional<std::uint32_t> seed;
    bool play = false;
    // The careful bot plays the run (it taps to start by itself).
    bool bot = false;
    // Screens opened over the start scene once it has loaded, in order.
    std::vector<std::string> open;
    // Clicks: screen pixel (from the top-left) and frame.
    struct Tap {
        int x = 0;
        int y = 0;
        int frame = 0;
    };
    std::vector<Tap> taps;
    // Text typed into the focused field in a frame.
    struct Typing {
        std::string text;
        int frame = 0;
    };
    std::vector<Typing> typing;
    // Frames in which Escape is pressed.
    std::vector<int> escapes;
    std::optional<int> keys;
    std::optional<float> skinProgress;
    std::optional<PlayerSkin> skin;
    // The user the online screens show and the access code that logs them in, kept as a
    // login keeps them.
    std::string user;
    std::string code;
    bool welcome = false;
    std::string out = "screenshot.png";
    bool help = false;
    // Set when the arguments cannot be used; says why.
    std::string error;
};

// Reads the arguments after the program's name; `error` says why when they cannot be used.
[[nodiscard]] ScreenshotOptions ParseScreenshotOptions(int argc, const char* const* argv);

// The --help text.
[[nodiscard]] std::string ScreenshotUsage(std::string_view program);
