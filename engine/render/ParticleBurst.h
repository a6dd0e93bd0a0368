#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// A one-shot burst of particles (a hit spark, a gem sparkle). It only records when a burst
// was asked for; a renderer draws the particles from that. It plays in scaled time.
class ParticleBurst : public Behaviour {
public:
    glm::vec4 startColor{1.0f};
    // Particles emitted by one burst.
    int count = 10;
    // Seconds a burst lasts.
    float duration = 1.0f;
    // Plays whenever the behaviour becomes live (a new or reactivated effect).
    bool playOnAwake = true;

    // Starts a burst now, cutting any running one short.
    void Play();
    // Ends the running burst.
    void Stop() noexcept { playing_ = false; }
    // A burst started and its duration has not run out.
    [[nodiscard]] bool isPlaying() const;
    // Scaled time (Time::time) of the latest Play.
    [[nodiscard]] float playTime() const noexcept { return playTime_; }
    // How many times Play ran.
    [[nodiscard]] std::int64_t playCount() const noexcept { return playCount_; }

    template <class V>
    void Fields(V& v) {
        v("startColor", startColor);
        v("count", count);
        v("duration", duration);
        v("playOnAwake", playOnAwake);
    }

protected:
    void OnEnable() override;
    // An effect whose object goes inactive stops.
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    float playTime_ = 0.0f;
    std::int64_t playCount_ = 0;
};

}  // namespace engine
