/*
 * Builds the one GameState of a stage and declares the class to the script runtime. Init is an
 * instance method, yet apart from the name it fills class-wide fields, so building a second state
 * replaces what the first one set up. The class constructor must have run before Init, which fills
 * the tween pool array but does not create it. Once built, EnterFlowStateA hands control to the
 * flow machine, whose first state loads the assets.
 */
#include "Game/Core/GameState.h"

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameStateFields.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/ResourceRegistry.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Startup/IGameScreen.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Camera;

// Given to each of the three fonts separately, so a long text in one takes no room from the
// others.
constexpr int32_t kFontCapacity = 500;
constexpr QuorlEngine::Vector3 kFontPosition {0.0f, 0.0f, -10.0f};
constexpr int32_t kWorldSpriteCapacity = 100;
constexpr int32_t kScreenSpriteCapacity = 40;
// Per player slot: four pools of 5, 20 tweens in all, and one player's tweens cannot use up
// another's.
constexpr int32_t kPlayerTweenCapacity = 5;
// Per step, straight down.
constexpr float kGravityY = -0.005f;

// The stage camera, which the stage makes before it builds the scene; without it the screen
// cannot be drawn, so its absence fails naming the object.
Camera* FindScreenCamera()
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::Find(Vaxo::NewStringUtf8(Content::Objects::kStageCamera));
    if (!QuorlEngine::Object::op_Implicit(object))
        Vaxo::Raise(Vaxo::NewCoreException("NullReferenceException",
                                           (std::string("GameState: the screen camera object \"") + Content::Objects::kStageCamera +
                                            "\" is not in the scene")
                                               .c_str()));
    return object->GetComponent<Camera>();
}

// A flat font of the screen camera's layer, in front of the stage's batches.
BitmapFont* NewScreenFont(const char* name, Camera* camera)
{
    BitmapFont* font = BitmapFont::New(Vaxo::NewStringUtf8(name), kFontCapacity, camera, Content::Layers::kScreen, false);
    font->quadBatch->meshObject->get_transform()->set_position(kFontPosition);
    font->quadBatch->SetFlat(true);
    return font;
}
}

// Allocation and set-up are separate steps: Vaxo::New is not handed the batches, so a state is
// usable only after Init.
GameState* GameState::New(QuadBatch* screen, QuadBatch* overlay, QuadBatch* backdrop, QuadBatch* world)
{
    auto* state = Vaxo::New<GameState>();
    state->Init(screen, overlay, backdrop, world);
    return state;
}

void GameState::Init(QuadBatch* screen, QuadBatch* overlay, QuadBatch* backdrop, QuadBatch* world)
{
    name = GameText<GameStateNameText>();
    screenBatch = screen;
    overlayBatch = overlay;
    backdropBatch = backdrop;
    worldBatch = world;
    // Looked up before anything that draws through it. If the object is missing, the raise leaves
    // Init here, with the batches already stored but no new fonts, layers or flow machine, and
    // with paused unchanged.
    Camera* screenCamera = FindScreenCamera();
    uiFont = NewScreenFont(Content::Fonts::kInterface, screenCamera);
    // The mode font and the panel font share one font name but are separate objects, each with a
    // batch of its own, so text written to one does not disturb the other.
    modeFont = NewScreenFont(Content::Fonts::kPanel, screenCamera);
    panelFont = NewScreenFont(Content::Fonts::kPanel, screenCamera);
    // World sprites are drawn through the main camera and screen sprites through the stage camera.
    // The main camera is looked up here once, so it has to exist by the time the state is built.
    worldSprites = SpriteLayer::New(kWorldSpriteCapacity, Camera::get_main(), Content::Layers::kWorld);
    screenSprites = SpriteLayer::New(kScreenSpriteCapacity, screenCamera, Content::Layers::kScreen);
    flowMachine = ActorStateMachine::New(this);
    messageRelay = CommandEventRelay::New();
    messageRelay->Register();
    // The array comes from the class constructor and needs at least kSlotCount elements; each
    // build puts new pools in place of the old ones.
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        Vaxo::ArrayAt<Vector3TweenPool*>(tweenPools, slot) = Vector3TweenPool::New(kPlayerTweenCapacity);
    SpritePhysics::SetGravity(0.0f, kGravityY, 0.0f);
    // Cleared only after the objects above exist, so on the first build the game clock does not
    // run over a half-built state.
    paused = false;
    // A copy of the tuned value at this moment; a later change to GameTuning does not reach it by
    // itself.
    savedSpeedFactor = GameTuning::slowMotionFactor;
}

// flowStateA must already hold the loading state, as it is passed on here without a check. The
// text beside it is only the name for the log.
void GameState::EnterFlowStateA()
{
    QuorlEngine::Debug::Log(GameStateEnteredLogText);
    ChangeFlowState(flowStateA, "ResourceRegistry");
}

// Handed by name to the field list macro, which applies it to the stored statics. It relies on T,
// so it can only be expanded where T stands for GameState.
#define GAME_STATE_DECLARE_STATICS(...) VAXO_STATIC_FIELDS(T, __VA_ARGS__)

// Script code can reach by name only what is declared here, so a method or field it needs has to
// be added to these lists. commandCases is declared apart from the stored statics because it
// carries the private attribute. StaticInit is registered as the class constructor, which is what
// gives the class-wide lists and arrays their contents.
void RegisterGameStateClass(const char* image)
{
    using T = GameState;
    Vaxo::Class<T>(image, "Game", "GameState")
        .Field<&T::name>("name")
        GAME_STATE_STORED_STATICS(GAME_STATE_DECLARE_STATICS)
        .StaticField<&T::commandCases>("commandCases", kVFieldAttrPrivate)
        .ClassConstructor(&T::StaticInit)
        .Implements<IGameScreen>()
        .Implements<IMessageListener>()
        VAXO_METHODS(T, Init, get_Instance, set_Instance, get_Name, set_Name, EnterFlowStateA, Enter, Start, Update)
        VAXO_METHODS(T, LateUpdate, Exit, OnMessage, ReadFlagPreference, MigratePreferences, ShowArena, HideArena)
        VAXO_METHODS(T, GetArenaTexture, ApplyArenaTextures, ResetMatch, NewMatch, GetCurrentModeScene, IsMode5)
        VAXO_METHODS(T, CreateModifiers, ApplyPlayerCountLayout, PlaceAtCorner, IsSpotFree, RespawnAtRandomSpot)
        VAXO_METHODS(T, SpawnPlayer, PlaceWorldObjectRandomly, ShowPlayerBubble, UpdateWorld, RemovePlayers)
        VAXO_METHODS(T, RemovePlayer, ClearPlayerMarks, MarkModeFivePlayer, FreezeAll, UnfreezeAll, StunAll)
        VAXO_METHODS(T, SetSpawnedBrightness, FlashSpawned, SetPlayerBrightness, FlashPlayer, ResetAllPanels)
        VAXO_METHODS(T, DisarmAllPanels, SwitchAllPanelsOn, RefreshJoinedPanels, RestoreJoinedPanels, Step)
        VAXO_METHODS(T, IsInModeScene, PreviousPhaseIsSecond, IsInOtherFlowState, IsModeFlagSet, IsNotMode12Or13)
        VAXO_METHODS(T, ExitCurrentFlowState, ForEachPlayer, RestorePanelAction, UnmarkPanelAction, MarkPanelAction)
        VAXO_METHODS(T, ReturnToJoinPageAction, ShowFirstPageAction, ReloadModifierTwoFlag, BeginSlowMotion)
        VAXO_METHODS(T, EndSlowMotion, LerpOverTime, CompareByScore, HasPositiveScore, ScoreOf, FadeOutScene)
        VAXO_METHODS(T, SlideOutPanels, ReshowAllPanels, SilencePlayerSources, PlayResultsJingle, PlaceWorldObjectAt);
}
}
