#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/routines/Routines.h"
#include "game/core/SkinModel.h"

// One member of the chain: the leader under the head, or a follower copied from it. Owns the
// visible skin model, drives its animator by named triggers without repeating the current one,
// picks running, jumping and flying clips from its height above the road, pulses its scale and
// can carry a gem.
class Baby : public engine::Behaviour {
public:
    // Animation triggers; the names are the trigger parameters of every skin model's animator.
    enum class BabyTrigger : std::int32_t {
        Idle = 0,
        Running = 1,
        RunningCarry = 2,
        Fly = 3,
        Jump = 4,
        Win = 5,
        Dancing = 6,
        Fall = 7,
    };

    // Heights above the road that pick the clip while rising (Jump) and while level or
    // falling (back to Running).
    static constexpr float JumpHeight = 0.6f;
    static constexpr float LandHeight = 0.7f;

    // The active skin model under the baby.
    engine::Ref<SkinModel> model;
    // Last reported height above the road.
    float groundDistance = 0.0f;
    // The height reported before that.
    float lastGroundDistance = 0.0f;
    // The model's local scale at Init; the base of the pulse.
    glm::vec3 startScale{1.0f};
    // The animation trigger last sent.
    BabyTrigger State = BabyTrigger::Idle;
    // Last change of height, positive when rising.
    float jumpDirection = 0.0f;
    // The pulse in progress; a running routine of this baby only, so it is not copied.
    engine::RoutineHandle scaleCoroutine;
    // The gem carried, if any.
    engine::Ref<engine::GameObject> gemGo;

    // The trigger parameter name of `trigger` ("Running"); empty outside the enumeration.
    [[nodiscard]] static std::string_view TriggerName(BabyTrigger trigger);

    // The active skin model, or null.
    [[nodiscard]] SkinModel* Model() const { return model.get(); }
    // Where a carried gem hangs: the model's neck, or null.
    [[nodiscard]] engine::Transform* Neck() const;
    // The model's animator, or null.
    [[nodiscard]] engine::Animator* animator() const;
    // Whether a gem is carried (and still exists).
    [[nodiscard]] bool HoldingGem() const { return static_cast<bool>(gemGo); }

    // Takes the first active skin model under the baby and its local scale as the pulse base.
    void Init();
    // Shows the profile's current skin: the model placed under the baby for Default, else a
    // copy of that skin's model in its place. The pulse base is kept.
    void RefreshModel();
    // Raises `trigger` on the animator unless it is the one last sent.
    void SwitchAnimation(BabyTrigger trigger);
    // Takes this frame's height above the road and switches between Running, Jump and Fly.
    void UpdateGroundDistance(float distance);
    // Grows the model to `upFactor` times its base scale over `scalingTime` and back over the
    // same time; a pulse in progress is abandoned.
    void Scale(float upFactor, float scalingTime);
    // With false hides the model; with true flings the baby away, spinning and shrinking.
    void Explode(bool animation);
    // Carries `gem`: it hangs from the model's neck from now on.
    void CatchGem(engine::GameObject* gem);

    // Fields in declaration order; the pulse handle is left out, it names this baby's routine.
    template <class V>
    void Fields(V& v) {
        v("model", model);
        v("groundDistance", groundDistance);
        v("lastGroundDistance", lastGroundDistance);
        v("startScale", startScale);
        v("State", State);
        v("jumpDirection", jumpDirection);
        v("gemGo", gemGo);
    }

private:
    // The pulse: grows, then shrinks, one step a frame.
    engine::Routine CRScale(float upFactor, float scalingTime);
    // The first active skin model among the children, or null.
    [[nodiscard]] SkinModel* FindActiveModel() const;
};
