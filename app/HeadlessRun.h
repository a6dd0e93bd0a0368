#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

// Plays one attempt of the Gameplay scene in the windowless runner: it starts play as soon as
// the level waits for its first tap (what the Home screen's start does), and remembers how
// the attempt stood when it ended, for the line the runner prints at the end.
class HeadlessRun : public engine::Behaviour {
public:
    // Adds the run to `world`, kept across scene loads.
    static HeadlessRun& Install(engine::World& world);

    // One line on the attempt: its state (as it ended, or as it stands when it has not),
    // the babies in the chain, the gems earned and the saved level it played. Empty when no
    // Gameplay scene ran.
    [[nodiscard]] std::string Summary() const;

protected:
    void Update() override;

private:
    // The summary of the live attempt as it stands.
    [[nodiscard]] static std::string Describe(int level);

    std::optional<int> level_;
    std::string ended_;
};
