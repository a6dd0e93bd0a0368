#pragma once

#include <string>

#include "game/core/Singleton.h"

// Named custom events for the platform's analytics service ("win_7", "lose_3"), with up to
// two text parameters. Nothing comes back to the game.
class Analytics : public Singleton<Analytics> {
public:
    // No code reads it.
    bool Initialized = false;

    // Does nothing; calling it makes sure the service exists.
    void Init() {}

    // Records the event `name`, without parameters, with one, or with two.
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& param, const std::string& value);
    void LogEvent(const std::string& name, const std::string& param1, const std::string& value1,
                  const std::string& param2, const std::string& value2);
};
