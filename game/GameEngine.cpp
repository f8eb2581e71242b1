/*
 * Assembles a game engine: registers the component types of the engine, the utilities and the
 * game, then creates the Engine and adds its facilities. No scene is loaded here; the caller does
 * that on the returned engine and then steps it.
 */
#include "game/GameEngine.h"

#include "game/flow/GameManager.h"
#include "game/hazards/Fork.h"
#include "game/hazards/Obstacles.h"
#include "game/hazards/SlamEffect.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Ingredient.h"
#include "game/player/MainCamera.h"
#include "game/player/Player.h"
#include "game/services/ServiceTypes.h"
#include "game/ui/AudioManager.h"
#include "game/ui/LevelReward.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/RunProgress.h"
#include "game/ui/UIManager.h"
#include "utilities/UtilityTypes.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Messages.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/shake/CameraShaker.h"
#include "engine/shake/ShakeWorld.h"
#include "engine/tween/TweenWorld.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

// Scene files name components by type, so a new game component must be added to the list at the
// end, and a new engine module needs its own call here.
void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterInputTypes();
    RegisterParticleTypes();
    RegisterPhysicsTypes();
    RegisterPlatformTypes();
    RegisterRenderTypes();
    RegisterShakeTypes();
    RegisterUiTypes();
    TALVOR::RegisterUtilityTypes();
    RegisterServiceTypes();
    RegisterTypes<GameManager, Player, MainCamera, Ingredient, ChallangeManager, UIManager, AudioManager, Obstacles,
                  SlamEffect, Fork, LevelReward, RunProgress, PauseMenu>();
}

std::unique_ptr<Engine> CreateGameEngine(EngineConfig config, const GameEngineOptions& options) {
    // Runs for every engine created, so registration is repeated when one process makes several
    // engines.
    RegisterGameTypes();
    // The default applies only to an empty list and must be set before config is moved into the
    // engine below.
    if (config.scenes.empty()) config.scenes = {"scenes/main.json"};
    auto engine = std::make_unique<Engine>(std::move(config));
    // Hooks run in the order the facilities are added: input first, so that the UI and the
    // game read this frame's pointer.
    engine->AddSubsystem<InputSystem>();
    engine->AddSubsystem<UiSystem>();
    engine->AddSubsystem<AnalyticsSystem>(AnalyticsConfig{options.analyticsFails, options.runId});
    // Without sound output the AudioSystem is still added, on a silent device, so the facility is
    // present in headless runs too.
    engine->AddSubsystem<AudioSystem>(options.soundOutput ? OpenAudioOutput() : std::make_unique<SilentAudioDevice>());
    engine->AddSubsystem<HapticsSystem>();
    engine->AddSubsystem<PhysicsWorld>();
    engine->AddSubsystem<TweenWorld>();
    engine->AddSubsystem<ShakeWorld>();
    return engine;
}
