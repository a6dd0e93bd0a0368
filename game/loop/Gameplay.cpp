/*
 * Runs a level attempt: chooses and builds the level, moves chain and camera each frame, and plays
 * the landing at the finish. Start adds the states and enters the first; Update hands each frame
 * to the state manager. A landing goes from Land through FinishCamera, halfway along, to
 * LandingComplete, which changes to the Win state. Two fields tie this together: finished_ halts
 * the level's own frames and blocks a second landing, and Speed sets how long the landing takes.
 */
#include "game/loop/Gameplay.h"

#include <algorithm>
#include <fmt/format.h>
#include <memory>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Preferences.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "game/core/Analytics.h"
#include "game/core/AssetManager.h"
#include "game/core/Assigned.h"
#include "game/core/GameConstanst.h"
#include "game/core/Profile.h"
#include "game/core/SceneMaster.h"
#include "game/core/SoundManager.h"
#include "game/elements/BonusCoinElement.h"
#include "game/elements/ElementAnalysis.h"
#include "game/loop/InitState.h"
#include "game/loop/LoseState.h"
#include "game/loop/PlayState.h"
#include "game/loop/WinState.h"

namespace {

// Per-world state of the controller's class.
struct GameplayStatics {
    engine::Ref<Gameplay> instance;
};

// A plain function returning the base type, so that its address can be given to SetInstanceLookup.
GameplayControl* LiveControl() {
    return Gameplay::Instance();
}

// Generated levels are drawn at least this hard.
constexpr float kMinGeneratedDifficulty = 0.6f;
constexpr float kHeadSettleTime = 0.5f;
constexpr float kSpeedUpFactor = 1.7f;
constexpr float kSpeedUpTime = 5.0f;
constexpr float kSpeedDownFactor = 0.8f;
constexpr float kSpeedDownTime = 1.0f;
constexpr float kKeyFadeTime = 0.3f;
constexpr float kKeyPopTime = 0.5f;
constexpr float kKeyPanelShownTime = 3.5f;
constexpr int kKeySlots = 3;
// Where the finish stage stands, in the chain root's frame, when the landing begins.
constexpr glm::vec3 kFinishStageOffset{0.0f, -10.0f, 35.0f};
// Preference flag the main menu sets for a started game.
constexpr std::string_view kPlayFlag = "Play";

}  // namespace

Gameplay* Gameplay::Instance() {
    return engine::World::Require().Statics<GameplayStatics>().instance.get();
}

// Also false before the first state is entered, when there is no current key.
bool Gameplay::IsPlaying() const {
    const auto& key = stateManager.CurrentStateKey();
    return key.has_value() && *key == StateKey(GameState::Play);
}

float Gameplay::RoadWidth() const {
    // Every part of every level is as wide, so the current one need not be asked.
    return LevelPart::Width();
}

void Gameplay::ChangeState(GameState state) {
    stateManager.ChangeState(state);
}

// Publishes this object as the world's instance, in place of any earlier one, before Start enters
// a state that may look it up.
void Gameplay::Awake() {
    engine::World::Require().Statics<GameplayStatics>().instance = this;
    GameplayControl::SetInstanceLookup(&LiveControl);
    Analytics::Instance()->Init();
}

void Gameplay::OnDestroy() {
    auto& statics = engine::World::Require().Statics<GameplayStatics>();
    // Clears the entry only while it still names this object; a newer Gameplay may have put itself
    // there already.
    if (statics.instance.get() == this) {
        statics.instance = nullptr;
    }
}

void Gameplay::Start() {
    stateManager.Configure(gameObject());
    stateManager.Configure(this);
    // All four states have to be in place before the change to Init at the end.
    stateManager.AddState(GameState::Init, std::make_unique<InitState>());
    stateManager.AddState(GameState::Play, std::make_unique<PlayState>());
    stateManager.AddState(GameState::Win, std::make_unique<WinState>());
    stateManager.AddState(GameState::Lose, std::make_unique<LoseState>());
    ChangeState(GameState::Init);
}

void Gameplay::Update() {
    stateManager.UpdateExecute();
}

// Prepares an attempt. The order matters: the level is initialized before its snake length and
// current part are read, and the chain is moved before the rig snaps to the anchor that goes with
// it. Throws if there is no level to play or the level has no parts.
void Gameplay::Init() {
    engine::RenderSettings::SetFogStartDistance(GameConstanst::FogStartDistanceFar);
    engine::RenderSettings::SetFogEndDistance(GameConstanst::FogEndDistanceFar);
    Character& chain = Assigned(character, "Gameplay.character");
    CameraController& rig = Assigned(cameraController, "Gameplay.cameraController");
    finished_ = false;
    rig.ChaseEnable = true;
    chain.SnakeEnable = true;

    const int savedLevel = Profile::Instance()->Level();
    // Three sources in turn: an assigned level is copied; a saved level above levelCount is
    // generated; otherwise, or if generating gives null, an authored level is used. With a
    // levelCount of 50, level 50 is authored and 51 generated. Afterwards the field refers to the
    // new object under this one.
    if (level) {
        level = engine::Instantiate(*level, transform());
    } else if (Level* generated = savedLevel > levelCount ? GenerateLevel() : nullptr) {
        generated->transform()->SetParent(transform(), false);
        level = generated;
    } else {
        const engine::GameObject* source = AssetManager::Instance()->GetPlayableLevel();
        if (source == nullptr) {
            throw std::logic_error("Gameplay: no level to play for level " +
                                   std::to_string(savedLevel));
        }
        level = engine::Instantiate(*source, transform())->GetComponent<Level>();
    }
    Level& current = Assigned(level, "Gameplay.level");

    current.Init();
    chain.Init(current.SnakeLength());
    LevelPart* part = current.CurrentPart();
    if (part == nullptr) {
        throw std::logic_error("Gameplay: the level has no parts");
    }
    // The path takes a fraction of the part's length, not a distance: a start 5 units along a part
    // 50 long would be 0.1.
    chain.MoveTo(part->GetPointAtTime(GameConstanst::StartPosition / part->Length()));
    rig.ChaseImmediate(chain.FlowCamera());
    Speed = part->speed;
    // The multiplier belongs to the class, not to this level, so it is set back to 1 for each
    // attempt.
    BonusCoinElement::SetXCount(1);
    EarnedGem = 0;
    Assigned(levelProgressText, "Gameplay.levelProgressText").text = std::to_string(savedLevel);
    SetProgressBarActive(false);
    Assigned(finishStage, "Gameplay.finishStage").gameObject()->SetActive(false);
    SceneMaster::Instance()->OpenScene(SceneID::Home);
}

// Returns null, with the reason logged, when no generator is assigned or its preparation fails;
// Init then turns to an authored level.
Level* Gameplay::GenerateLevel() const {
    ElementAnalysis* generator =
        elementAnalysis ? elementAnalysis->GetComponent<ElementAnalysis>() : nullptr;
    if (generator == nullptr) {
        engine::log::Warning("Gameplay: no level generator; an authored level is played instead");
        return nullptr;
    }
    if (const engine::Status ready = generator->Prepare(); !ready.ok()) {
        engine::log::Error("Gameplay: {}; an authored level is played instead", ready.message());
        return nullptr;
    }
    return generator->GenerateLevel(engine::Random::Range(kMinGeneratedDifficulty, 1.0f));
}

// One frame of movement: level, then chain, then camera, so that the rig chases the anchor's
// position of this frame rather than the last. Once a landing has begun the level no longer
// advances, but the chain still does.
void Gameplay::DoFrame() {
    Level& current = Assigned(level, "Gameplay.level");
    Character& chain = Assigned(character, "Gameplay.character");
    if (!finished_) {
        current.DoFrame();
    }
    chain.DoFrame();
    // The camera holds still while the chain reports a hit obstacle.
    if (!chain.HitObstacle()) {
        Assigned(cameraController, "Gameplay.cameraController").Chase(chain.FlowCamera());
    }
    const float length = current.Length();
    // A level of zero length counts as no progress, which avoids dividing by zero. The clamp keeps
    // the arrow on the bar; 30 units into a level of 120 put it at a quarter of
    // kProgressBarLength.
    const float t =
        length > 0.0f ? std::clamp(current.GlobalTravelDistance() / length, 0.0f, 1.0f) : 0.0f;
    engine::RectTransform& arrow = Assigned(progressArrow, "Gameplay.progressArrow");
    arrow.anchoredPosition.x = kProgressBarLength * t;
}

void Gameplay::Play() {
    Assigned(character, "Gameplay.character").SwitchAnimation(Baby::BabyTrigger::Running);
    SetProgressBarActive(true);
    ChangeState(GameState::Play);
}

void Gameplay::Win() {
    SetProgressBarActive(false);
    ChangeState(GameState::Win);
}

void Gameplay::Lose() {
    ChangeState(GameState::Lose);
}

// Starts the landing: sets the stage ahead of the chain, sends the freed babies to their spots and
// moves the chain's root onto the stage. Calls after the first do nothing until Init clears
// finished_, so the tweens are started once per attempt.
void Gameplay::Land() {
    if (finished_) {
        return;
    }
    finished_ = true;
    Character& chain = Assigned(character, "Gameplay.character");
    FinishStage& stage = Assigned(finishStage, "Gameplay.finishStage");
    engine::Transform& root = *chain.transform();
    engine::Transform& stageTransform = *stage.transform();

    if (engine::TextMesh* text = stage.XText(); text != nullptr) {
        text->text = fmt::format("X{}", BonusCoinElement::XCount());
    }
    const LevelPart* part = Assigned(level, "Gameplay.level").CurrentPart();
    // The offset is in the root's frame, so it turns with the chain. The stage has to be in its
    // final place before the duration is measured and the spots' positions are read below.
    stageTransform.SetPosition(root.TransformPoint(kFinishStageOffset));
    stageTransform.SetRotation(engine::LookRotation(
        part != nullptr ? part->OutDirection() : root.forward(), glm::vec3(0.0f, 1.0f, 0.0f)));
    stage.gameObject()->SetActive(true);

    if (engine::Transform* head = chain.Head(); head != nullptr) {
        engine::tween::LocalMoveY(*head, 0.0f, kHeadSettleTime);
        engine::tween::LocalMoveX(*head, 0.0f, kHeadSettleTime);
        engine::tween::LocalRotate(*head, glm::vec3(0.0f), kHeadSettleTime);
    }

    // Distance over speed, so the root glides in at its running pace. With an unscaled root the
    // distance is sqrt(10 * 10 + 35 * 35), about 36.4, which at speed 10 takes about 3.6 s. Speed
    // must not be zero.
    const float duration = glm::distance(root.position(), stageTransform.position()) / Speed;
    const auto& points = stage.BabyPoints();
    // The shorter list decides: with 7 freed babies and 5 spots, the first 5 are sent and 2 get no
    // move.
    const std::size_t released = std::min(chain.FreeBabies().size(), points.size());
    for (std::size_t i = 0; i < released; ++i) {
        Baby* baby = chain.FreeBabies()[i].get();
        const engine::Transform* point = points[i].get();
        if (baby == nullptr || point == nullptr) {
            continue;
        }
        baby->transform()->SetParent(&stageTransform);
        // Ends tweens still running on the baby, which would compete with the new move for its
        // position.
        engine::tween::KillTweensOf(*baby->gameObject());
        engine::tween::Move(*baby->transform(), point->position(), duration);
        baby->SwitchAnimation(Baby::BabyTrigger::Win);
    }

    // As a child of the stage, the root reaches the stage's origin by moving to local zero, in the
    // same time as the babies take to their spots.
    root.SetParent(&stageTransform);
    // The callbacks hold a Ref and test it, because this object may be destroyed before they run.
    engine::Ref<Gameplay> self = this;
    engine::tween::LocalMove(root, glm::vec3(0.0f), duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self) {
                self->LandingComplete();
            }
        });
    engine::tween::DelayedCall(
        duration * 0.5f,
        [self] {
            if (self) {
                self->FinishCamera();
            }
        },
        true);
}

// Tops up the stage before landing: babies are freed from the chain until each spot is accounted
// for or the chain has none left. With 10 spots, 4 babies already freed and 8 in the chain, spot
// runs from 4 to 9 and 6 more are freed.
void Gameplay::LandAtTrackEnd() {
    Character& chain = Assigned(character, "Gameplay.character");
    const FinishStage& stage = Assigned(finishStage, "Gameplay.finishStage");
    std::size_t walking = 0;
    for (std::size_t spot = chain.FreeBabies().size();
         spot < stage.BabyPoints().size() && !chain.Babies().empty(); ++spot) {
        chain.FreeFirst();
        ++walking;
    }
    if (walking > 0) {
        // Unlike the babies spent on balloons, these walk onto the stage as the chain: the
        // count over it keeps them.
        Assigned(chain.amountText, "Character.amountText").text =
            fmt::format("{}", chain.positions.size() + walking);
    }
    // Comes last because Land reads the list of freed babies.
    Land();
}

// Runs when the root's move has ended. Babies still in the chain, at most as many as there are
// spots, become children of the stage and settle at height 0, up to half a unit to either side.
// Their local z is not tweened, so they stay spread out in depth. The change to the Win state
// comes once their tweens are started, not finished.
void Gameplay::LandingComplete() {
    Character& chain = Assigned(character, "Gameplay.character");
    FinishStage& stage = Assigned(finishStage, "Gameplay.finishStage");
    chain.SnakeEnable = false;
    const auto& points = stage.BabyPoints();
    const std::size_t settled = std::min(chain.Babies().size(), points.size());
    for (std::size_t i = 0; i < settled; ++i) {
        Baby* baby = chain.Babies()[i].get();
        if (baby == nullptr) {
            continue;
        }
        engine::Transform& placed = *baby->transform();
        engine::tween::KillTweensOf(*baby->gameObject());
        placed.SetParent(stage.transform());
        engine::tween::LocalMoveY(placed, 0.0f, kHeadSettleTime);
        engine::tween::LocalMoveX(placed, engine::Random::Range(-0.5f, 0.5f), kHeadSettleTime);
        engine::tween::LocalRotate(placed, glm::vec3(0.0f), kHeadSettleTime);
        Celebrate(*baby);
    }
    if (Baby* leader = chain.LeaderBaby(); leader != nullptr) {
        Celebrate(*leader);
    }
    Win();
}

// Called halfway through the landing. The rig stops chasing and its object goes off before the
// stage's camera is enabled.
void Gameplay::FinishCamera() {
    CameraController& rig = Assigned(cameraController, "Gameplay.cameraController");
    rig.ChaseEnable = false;
    rig.gameObject()->SetActive(false);
    if (engine::Camera* camera = Assigned(finishStage, "Gameplay.finishStage").FinishCamera();
        camera != nullptr) {
        camera->SetEnabled(true);
    }
}

// Sets Speed at once and, after the wait, takes the speed of the part that is current by then,
// which may differ from the one at the start.
engine::Routine Gameplay::IEChangeSpeed(float target, float totalTime) {
    Speed = target;
    co_await engine::WaitForSeconds(totalTime);
    Speed = CurrentPartSpeed();
}

// The factor applies to the part's speed, not to Speed, so boosts do not multiply: on a part of
// speed 10, two in a row give 17, not 28.9.
void Gameplay::SpeedUp() {
    engine::StartRoutine(*this, IEChangeSpeed(CurrentPartSpeed() * kSpeedUpFactor, kSpeedUpTime));
    SoundManager::Instance()->PlaySFX("DM-CGS-15", 1.0f);
}

void Gameplay::SpeedDown() {
    const float target = CurrentPartSpeed() * kSpeedDownFactor;
    // On a part of speed 10 the target is 8. While Speed is already 8 a further call ends here, so
    // repeated hits neither slow the chain more nor lengthen the slowdown.
    if (Speed <= target) {
        return;
    }
    // An earlier slowdown that is still waiting would otherwise reset Speed in the middle of the
    // new one.
    engine::StopRoutine(speedDownCoroutine);
    speedDownCoroutine = engine::StartRoutine(*this, IEChangeSpeed(target, kSpeedDownTime));
}

// Fades the key panel in, fills its slots from the profile and fades it out again, all set up in
// this one call by delays.
void Gameplay::ShowKeyAmount() {
    engine::CanvasGroup& panel = Assigned(keyGroup, "Gameplay.keyGroup");
    panel.alpha = 0.0f;
    engine::tween::Fade(panel, 1.0f, kKeyFadeTime);
    const int keys = Profile::Instance()->KeyAmount();
    const engine::Transform& slots = *panel.transform();
    // Slots are the panel's children 1 to 3; child 0 is passed over, and a panel with fewer
    // children ends the loop early. With 2 keys, the first two slots show their key and the third
    // hides it.
    for (int k = 1; k <= kKeySlots && static_cast<std::size_t>(k) < slots.childCount(); ++k) {
        engine::Transform* slot = slots.GetChild(static_cast<std::size_t>(k));
        if (slot->childCount() > 0) {
            slot->GetChild(0)->gameObject()->SetActive(keys >= k);
        }
        // Only the slot of the latest key pops. It starts at scale 0 and waits out the 0.3 s
        // fade-in, so the growth is seen in full. With no keys, or more than three, no slot
        // matches.
        if (k == keys) {
            slot->SetLocalScale(glm::vec3(0.0f));
            engine::tween::Scale(*slot, 1.0f, kKeyPopTime)
                .SetDelay(kKeyFadeTime)
                .SetEase(engine::Ease::OutBack);
        }
    }
    // The delay counts from this call, not from the end of the fade-in: the panel starts to fade
    // at 3.5 s and is gone at 3.8 s.
    engine::tween::Fade(panel, 0.0f, kKeyFadeTime).SetDelay(kKeyPanelShownTime);
}

void Gameplay::ChainDoSwpie() {
    Assigned(character, "Gameplay.character").DoSwpie();
}

void Gameplay::ChainFall() {
    Assigned(character, "Gameplay.character").SwitchAnimation(Baby::BabyTrigger::Fall);
}

// Removes the started-game flag, so that it does not outlast this run, and then uploads the
// profile.
void Gameplay::OnApplicationQuit() {
    engine::Preferences::DeleteKey(kPlayFlag);
    Profile::Upload();
}

// Without a current part it returns Speed itself, so a speed change that ends then leaves Speed as
// it is.
float Gameplay::CurrentPartSpeed() const {
    const LevelPart* part = Assigned(level, "Gameplay.level").CurrentPart();
    return part != nullptr ? part->speed : Speed;
}

// Finds the bar as the arrow's parent, so the arrow has to stay its direct child; an arrow without
// a parent switches nothing.
void Gameplay::SetProgressBarActive(bool active) {
    engine::Transform* bar =
        Assigned(progressArrow, "Gameplay.progressArrow").transform()->parent();
    if (bar != nullptr) {
        bar->gameObject()->SetActive(active);
    }
}

void Gameplay::Celebrate(Baby& baby) {
    baby.SwitchAnimation(baby.HoldingGem() ? Baby::BabyTrigger::Win : Baby::BabyTrigger::Dancing);
}
