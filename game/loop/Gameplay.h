#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routines.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/chain/Character.h"
#include "game/loop/CameraController.h"
#include "game/loop/FinishStage.h"
#include "game/loop/GameState.h"
#include "game/loop/GameplayControl.h"
#include "game/loop/StateManager.h"
#include "game/track/Level.h"

// The controller of the Gameplay scene and the spine of a level attempt: builds the level,
// places the chain, opens the Home screen, then drives each frame through the state machine.
// Owns the forward speed and its temporary changes, the gems earned in the attempt, the key
// counter and the landing sequence at the finish. Other gameplay objects reach the live
// controller through Instance().
class Gameplay : public engine::Behaviour, public GameplayControl {
public:
    // The gameplay camera.
    engine::Ref<engine::Camera> mainCamera;
    // The chain.
    engine::Ref<Character> character;
    // A level placed in the scene replaces the saved level; afterwards this attempt's level.
    engine::Ref<Level> level;
    // The follow camera rig.
    engine::Ref<CameraController> cameraController;
    // Kept with the scene; nothing reads it.
    engine::Ref<engine::GameObject> flyElementGroup;
    // The finish-area group.
    engine::Ref<FinishStage> finishStage;
    // Marker on the level progress bar; its parent object is the bar.
    engine::Ref<engine::RectTransform> progressArrow;
    // Shows the saved level number.
    engine::Ref<engine::Text> levelProgressText;
    // Key counter panel: child 0 untouched, children 1 to 3 the key slots.
    engine::Ref<engine::CanvasGroup> keyGroup;
    // Number of authored levels; saved levels above it are generated.
    int levelCount = 60;
    // The level generator's object; levels beyond the authored ones come from it.
    engine::Ref<engine::GameObject> elementAnalysis;
    // Gems earned in this attempt.
    int EarnedGem = 0;
    // Forward speed along the track, distance units per second.
    float Speed = 10.0f;

    // Length of the progress bar in UI units.
    static constexpr float kProgressBarLength = 610.0f;

    // The live controller of the current world, or null.
    [[nodiscard]] static Gameplay* Instance();

    // True from the start of the landing sequence.
    [[nodiscard]] bool Finished() const override { return finished_; }
    // The state machine's current key is Play.
    [[nodiscard]] bool IsPlaying() const;
    // Half-width of the road on the current part.
    [[nodiscard]] float RoadWidth() const;
    // The state machine.
    [[nodiscard]] StateManager& stateMachine() noexcept { return stateManager; }

    // Switches the state machine to `state`.
    void ChangeState(GameState state);
    // Builds the attempt: level, chain, camera and the Home screen.
    void Init() override;
    // One frame of play.
    void DoFrame() override;
    // Starts running.
    void Play();
    // Ends the attempt as won.
    void Win();
    // Ends the attempt as lost.
    void Lose();
    // Starts the landing sequence at the finish, once.
    void Land();
    // The landing of a chain that reached the end of the track: its followers first run to
    // the stage's free spots, as the babies the balloons took do.
    void LandAtTrackEnd();
    // A temporary boost.
    void SpeedUp();
    // A temporary slow-down after an obstacle hit.
    void SpeedDown();
    // Pops up the key counter.
    void ShowKeyAmount();

    void ChainDoSwpie() override;
    void ChainFall() override;

    template <class V>
    void Fields(V& v) {
        v("mainCamera", mainCamera);
        v("character", character);
        v("level", level);
        v("cameraController", cameraController);
        v("flyElementGroup", flyElementGroup);
        v("finishStage", finishStage);
        v("progressArrow", progressArrow);
        v("levelProgressText", levelProgressText);
        v("keyGroup", keyGroup);
        v("levelCount", levelCount);
        v("elementAnalysis", elementAnalysis);
        v("EarnedGem", EarnedGem);
        v("Speed", Speed);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    // Sets the speed to `target`, waits `totalTime` game seconds, then restores the part speed.
    engine::Routine IEChangeSpeed(float target, float totalTime);
    // The landing tweens have arrived: the babies dance and the attempt is won.
    void LandingComplete();
    // Halfway through the landing the finish camera takes over.
    void FinishCamera();
    // A level from the generator, in the active scene; null (logged) when the generator is
    // missing or its data is refused.
    [[nodiscard]] Level* GenerateLevel() const;
    // The speed of the part the chain is on now.
    [[nodiscard]] float CurrentPartSpeed() const;
    // Shows or hides the progress bar (the marker's parent).
    void SetProgressBarActive(bool active);
    // The finale's clip of a baby: Win with a gem, Dancing without.
    static void Celebrate(Baby& baby);

    bool finished_ = false;
    StateManager stateManager;
    engine::RoutineHandle speedDownCoroutine;
};
