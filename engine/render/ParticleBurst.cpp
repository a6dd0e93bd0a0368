/*
 * Stamps each burst's start time and works out expiry only when asked, leaving playing_ set
 * afterwards.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/core/Time.h"

namespace engine {

void ParticleBurst::Play() {
    playing_ = true;
    playTime_ = Time::time();
    ++playCount_;
}

bool ParticleBurst::isPlaying() const {
    // With a duration of 0, 0 < 0 fails at once.
    return playing_ && Time::time() - playTime_ < duration;
}

void ParticleBurst::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

}  // namespace engine
