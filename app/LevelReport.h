#pragma once

#include <string>

struct LevelReportOptions {
    // Generated levels played after the authored ones (saved levels 61, 62, ...).
    int generated = 20;
    // Folder the report's files go to.
    std::string folder = ".";
};

// Plays every authored level and `generated` seeded generated levels with the careful bot and
// writes the table (stdout and levels.txt), the plot of babies at the finish by level
// (babies.png) and one frame from the middle of every authored level (contact-sheet.png).
// The save stays in memory. Returns the process exit code.
int RunLevelReport(const LevelReportOptions& options);
