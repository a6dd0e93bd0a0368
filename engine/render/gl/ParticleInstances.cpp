#include "engine/render/gl/ParticleInstances.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"

namespace engine::gl {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Distance a particle would fly at full speed over the whole burst, in units of the
// object's scale.
constexpr float kMinSpeed = 1.5f;
constexpr float kMaxSpeed = 3.5f;
constexpr float kMinSize = 0.10f;
constexpr float kMaxSize = 0.22f;
// Fall over the burst, in world units.
constexpr float kDrop = 0.6f;

// A small generator of its own (splitmix64), so drawing never touches the engine's random
// numbers.
class BurstRandom {
public:
    explicit BurstRandom(std::uint64_t seed) noexcept : state_(seed) {}

    // Uniform in [0, 1).
    float Next() noexcept {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float low, float high) noexcept { return low + (high - low) * Next(); }

private:
    std::uint64_t state_;
};

}  // namespace

void AppendBurstParticles(const ParticleBurst& burst, float elapsed,
                          std::vector<Particle>& particles) {
    if (burst.count <= 0 || burst.duration <= 0.0f) {
        return;
    }
    const float progress = std::clamp(elapsed / burst.duration, 0.0f, 1.0f);
    // Fast at first, slowing to a stop at the end.
    const float travel = progress * (2.0f - progress);
    const glm::vec3 origin = burst.transform()->position();
    const float scale = burst.transform()->lossyScale().x;
    const ObjectId id = burst.id();
    BurstRandom random((std::uint64_t{id.slot} << 32 | id.generation) * 0x100000001B3ull ^
                       static_cast<std::uint64_t>(burst.playCount()));
    for (int i = 0; i < burst.count; ++i) {
        // Mostly upwards and outwards.
        const float angle = random.Range(0.0f, kTwoPi);
        const float up = random.Range(-0.2f, 1.0f);
        const float out = std::sqrt(1.0f - up * up);
        const glm::vec3 direction(out * std::cos(angle), up, out * std::sin(angle));
        const float speed = random.Range(kMinSpeed, kMaxSpeed) * scale;
        const float size = random.Range(kMinSize, kMaxSize) * scale * (1.0f - 0.6f * progress);
        glm::vec4 color = burst.startColor;
        color.a *= 1.0f - progress;
        particles.push_back({origin + direction * speed * travel -
                                 glm::vec3(0.0f, kDrop * progress * progress, 0.0f),
                             size, color});
    }
}

}  // namespace engine::gl
