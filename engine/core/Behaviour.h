#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component with an enabled switch and the lifecycle hooks. The world calls them in a
// fixed order: Awake when the object is first active, OnEnable/OnDisable as the behaviour
// becomes live or stops being live (enabled and its object active), Start once before the
// first Update, OnDestroy when it goes away after having woken.
class Behaviour : public Component {
public:
    [[nodiscard]] bool enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const noexcept { return live_; }
    // It is being destroyed (its OnDestroy has run or is due).
    [[nodiscard]] bool isBeingDestroyed() const noexcept { return tornDown_; }

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Immediate-mode debug drawing, called while the debug overlay draws.
    virtual void OnDebugGui() {}

private:
    friend class World;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // OnEnable has run and OnDisable has not run since.
    bool live_ = false;
    // OnDestroy has run (or was due); no hook runs again.
    bool tornDown_ = false;
};

}  // namespace engine
