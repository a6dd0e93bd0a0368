#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/routines/Routines.h"
#include "game/chain/Baby.h"
#include "game/core/Assigned.h"
#include "game/core/GameConstanst.h"

namespace engine {
class World;
}

class Gameplay;
class Level;
class LevelPart;

// The player's chain of babies. Its own transform is the root that the level carries along
// the track; it adds the head's sideways offset from drags or keys, the jump arc, the trail
// along which the followers are laid out one body distance apart, and the contact query that
// lets track elements act on the chain. It grows and shrinks through pickups, obstacles and
// the finish balloons.
class Character : public engine::Behaviour {
public:
    static constexpr const char* EXPLODE_BABY_TAG = "EXPLODE_BABY";
    static constexpr const char* INCREASE_ANIMATION_TAG = "INCREASE_ANIMATION_TAG";
    static constexpr const char* DECREASE_ANIMATION_TAG = "DECREASE_ANIMATION_TAG";
    // Margin taken off each side of the road.
    static constexpr float RADIUS = 0.2f;

    // The chain's head: local x is the sideways offset, local y the jump height.
    engine::Ref<engine::Transform> head;
    // The leader baby under the head; the template of every follower.
    engine::Ref<Baby> body;
    // The camera anchor.
    engine::Ref<engine::Transform> flowCamera;
    // Shows the number of babies; turned to face the camera every frame.
    engine::Ref<engine::TextMesh> amountText;
    // Spacing between consecutive babies along the trail; must be positive.
    float bodyDistance = 0.8f;
    // Sideways speed of keyboard steering, units per second.
    float swipeSpeed = 10.0f;
    // Initial upward speed of a jump, units per second.
    float startVelocity = 5.0f;
    // Downward acceleration of a jump, units per second squared.
    float gravity = 9.8f;
    // Radius of the contact capsule.
    float radius = 0.3f;
    // Effect shown where a baby is lost.
    engine::Ref<engine::GameObject> explodeFX;
    // Effect shown when the chain grows.
    engine::Ref<engine::GameObject> increaseAnimation;
    // Effect shown when the chain shrinks.
    engine::Ref<engine::GameObject> decreaseAnimation;
    // Converts pointer positions to world points.
    engine::Ref<engine::Camera> mainCamera;
    // The followers, nearest to the head first.
    std::vector<engine::Ref<Baby>> bodyParts;
    // The trail in world space: entry 0 is the newest point behind the head, entry k the
    // anchor point of follower k - 1. One entry more than there are followers.
    std::vector<glm::vec3> positions;
    // Babies released from the chain at the finish.
    std::vector<engine::Ref<Baby>> freeBabies;
    // The chain moves and queries contacts only while set.
    bool SnakeEnable = true;
    // Real time of the last obstacle hit.
    float hitObstacleTime = 0.0f;
    // Layers searched by the contact query.
    int layerMask = 1 << GameConstanst::Element;
    // Scale factor of the grow wave.
    float bodyPartScaleFactor = 1.25f;

    // The head.
    [[nodiscard]] engine::Transform* Head() const { return head.get(); }
    // The leader baby.
    [[nodiscard]] Baby* LeaderBaby() const { return body.get(); }
    // The camera anchor.
    [[nodiscard]] engine::Transform* FlowCamera() const { return flowCamera.get(); }
    // The followers, nearest to the head first.
    [[nodiscard]] const std::vector<engine::Ref<Baby>>& Babies() const noexcept {
        return bodyParts;
    }
    // The babies released at the finish.
    [[nodiscard]] const std::vector<engine::Ref<Baby>>& FreeBabies() const noexcept {
        return freeBabies;
    }
    // True for a short time after an obstacle hit; the camera does not chase meanwhile.
    [[nodiscard]] bool HitObstacle() const noexcept { return hitObstacle_; }
    // The chain has at least one follower.
    [[nodiscard]] bool Alive() const noexcept { return !bodyParts.empty(); }
    // Number of trail points.
    [[nodiscard]] float Length() const noexcept { return static_cast<float>(positions.size()); }

    // Prepares the chain for a level with `StartLength` followers behind the leader.
    void Init(int StartLength);
    // Steering and jump step of this frame.
    void DoSwpie();
    // Trail, layout and contacts of this frame.
    void DoFrame();
    // Puts the root at `target` in world space.
    void MoveTo(const glm::vec3& target);
    // Starts a jump unless one is in progress.
    void Jump();
    // Ends the obstacle pause at once, so the camera chases again.
    void ForceFlow() noexcept;

    // Whether the keyboard test keys (A adds a baby, R takes one) act in the current world: on
    // in debug builds, otherwise only once switched on (the desktop game's --debug), since A
    // also steers.
    [[nodiscard]] static bool TestKeys();
    static void SetTestKeys(engine::World& world, bool enabled);

    // Appends a follower (the trail must hold its first point, from Init); with `bounce`,
    // with the grow wave and effect.
    void Increase(bool bounce);
    // An obstacle hit: costs the front follower. Null when there was none (the attempt is lost).
    engine::GameObject* Decrease();
    // A breakable obstacle: costs the last follower. Null when there was none.
    engine::GameObject* DecreaseLast();
    // A finish balloon: the front follower leaves the chain for the released list.
    void FreeFirst();
    // Sends `trigger` to the leader and every follower.
    void SwitchAnimation(Baby::BabyTrigger trigger);

    template <class V>
    void Fields(V& v) {
        v("head", head);
        v("body", body);
        v("flowCamera", flowCamera);
        v("amountText", amountText);
        v("bodyDistance", bodyDistance);
        v("swipeSpeed", swipeSpeed);
        v("startVelocity", startVelocity);
        v("gravity", gravity);
        v("radius", radius);
        v("explodeFX", explodeFX);
        v("increaseAnimation", increaseAnimation);
        v("decreaseAnimation", decreaseAnimation);
        v("mainCamera", mainCamera);
        v("SnakeEnable", SnakeEnable);
        v("layerMask", layerMask);
        v("bodyPartScaleFactor", bodyPartScaleFactor);
    }

private:
    // Trail step, facing and follower layout of this frame on the current part of `level`.
    void Move(const Level& level);
    // Places every follower `blend` of the way from its trail point to the one ahead, turns it
    // along the chain and reports its height above `part`.
    void LayOutFollowers(float blend, const Level& level, LevelPart& part);
    // Hands the first element on the collider found this frame the baby at the chain's front.
    void DispatchHit();
    // The grow wave: one follower's pulse every 0.04 s down the chain.
    engine::Routine CRScaleAllBodies();
    // The grow effect, sound and haptic pulse.
    void IncreaseAnimation();
    // The shrink effect, sound and haptic pulse.
    void DecreaseAnimation();
    // Shows the pooled effect of `tag` on the head for a while, with its sound and a pulse.
    void ShowCountEffect(const char* tag, const char* sound, float volume);
    // Puts a pooled explosion just ahead of and above the head; null when the pool has none.
    engine::GameObject* ExplodeAheadOfHead();
    // Shows the number of trail points on the count label.
    void ShowCount();

    // The live controller; null, with a logged error naming `operation`, when there is none.
    [[nodiscard]] static Gameplay* LiveGameplay(std::string_view operation);
    bool hitObstacle_ = false;
    bool isTouchDown = false;
    bool flag = false;
    bool jumping = false;
    float headY = 0.0f;
    float jumpTime = 0.0f;
    float jumpTotalTime = 0.0f;
    float laneTime = 0.0f;
    float num = 0.0f;
    float roadWith = 0.0f;
    glm::vec3 touchPosition{0.0f};
    glm::vec3 touchPositionOrigin{0.0f};
    glm::vec3 playerPositionOrigin{0.0f};
    glm::vec3 runDirection{0.0f};
    glm::vec3 headPosition{0.0f};
    glm::vec3 origin0{0.0f};
    glm::vec3 origin1{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool inAirLine = false;
    engine::Ref<engine::Collider> hit;
};
