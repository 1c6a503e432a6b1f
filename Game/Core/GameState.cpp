#include "Game/Core/GameState.h"

#include "Game/Content/ContentNames.h"
#include "Game/Core/CameraRig.h"
#include "Game/Core/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/Lobby/IntroState.h"
#include "Game/Core/Lobby/LobbyState.h"
#include "Game/Core/ResourceRegistry.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Core/ModeSetup.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Flow/Startup/IGameScreen.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Common/ModeInstances.h"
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

constexpr int32_t kSlotCount = 4;
constexpr int32_t kPropCount = 9;
constexpr int32_t kFontCapacity = 500;
constexpr QuorlEngine::Vector3 kFontPosition {0.0f, 0.0f, -10.0f};
constexpr int32_t kWorldSpriteCapacity = 100;
constexpr int32_t kScreenSpriteCapacity = 40;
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

void GameState::StaticInit()
{
    elapsedTime = 0.0f;
    flowStateA = ResourceRegistry::New();
    flowStateB = IntroState::New();
    lobbyState = LobbyState::New();
    defaultModeScene = ModeDefault::ModeDirector::New();
    modeScene11 = Mode11::ModeDirector::New();
    modeScene12 = Mode12::ModeDirector::New();
    modeScene13 = Mode13::ModeDirector::New();
    modeScene14 = Mode14::ModeDirector::New();
    modeScene15 = Mode15::ModeDirector::New();
    characterRandomClips = Vaxo::NewList<AudioClip*>();
    for (SoundGroups** themeSounds : {&themeSoundsDefault, &themeSounds1, &themeSounds2, &themeSounds3, &themeSounds4})
        *themeSounds = Vaxo::NewList<VList<AudioClip*>*>();
    props = Vaxo::NewArrayOf<TweenedFloat*>(kPropCount);
    joinedPlayers = Vaxo::NewList<int32_t>();
    confirmedPlayers = Vaxo::NewList<int32_t>();
    modifiers = Vaxo::NewArrayOf<IGameModifier*>(kSlotCount);
    modifierEnabled = Vaxo::NewArrayOf<bool>(kSlotCount);
    modeSetup = ModeSetup::New();
    musicSuppressed = false;
    paused = true;
    skinSet = 1;
    tweenPools = Vaxo::NewArrayOf<Vector3TweenPool*>(kSlotCount);
    periodicInterval = 0.8f;
    nextPeriodicTime = elapsedTime;
    stepHold = false;
    bubbleLevel = 0;
    layerFadeState = 0;
    layerFadeStep = 1.0f;
}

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
    Camera* screenCamera = FindScreenCamera();
    uiFont = NewScreenFont(Content::Fonts::kInterface, screenCamera);
    modeFont = NewScreenFont(Content::Fonts::kPanel, screenCamera);
    panelFont = NewScreenFont(Content::Fonts::kPanel, screenCamera);
    worldSprites = SpriteLayer::New(kWorldSpriteCapacity, Camera::get_main(), Content::Layers::kWorld);
    screenSprites = SpriteLayer::New(kScreenSpriteCapacity, screenCamera, Content::Layers::kScreen);
    flowMachine = ActorStateMachine::New(this);
    messageRelay = CommandEventRelay::New();
    messageRelay->Register();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        Vaxo::ArrayAt<Vector3TweenPool*>(tweenPools, slot) = Vector3TweenPool::New(kPlayerTweenCapacity);
    SpritePhysics::SetGravity(0.0f, kGravityY, 0.0f);
    paused = false;
    savedSpeedFactor = GameTuning::slowMotionFactor;
}

void GameState::EnterFlowStateA()
{
    QuorlEngine::Debug::Log(GameStateEnteredLogText);
    ChangeFlowState(flowStateA, "ResourceRegistry");
}

void RegisterGameStateClass(const char* image)
{
    using T = GameState;
    Vaxo::Class<T>(image, "Game", "GameState")
        .Field<&T::name>("name")
        .StaticField<&T::elapsedTime>("elapsedTime")
        .StaticField<&T::screenBatch>("screenBatch")
        .StaticField<&T::overlayBatch>("overlayBatch")
        .StaticField<&T::backdropBatch>("backdropBatch")
        .StaticField<&T::worldBatch>("worldBatch")
        .StaticField<&T::worldSprites>("worldSprites")
        .StaticField<&T::screenSprites>("screenSprites")
        .StaticField<&T::flowMachine>("flowMachine")
        .StaticField<&T::panelFont>("panelFont")
        .StaticField<&T::modeFont>("modeFont")
        .StaticField<&T::uiFont>("uiFont")
        .StaticField<&T::flowStateA>("flowStateA")
        .StaticField<&T::flowStateB>("flowStateB")
        .StaticField<&T::lobbyState>("lobbyState")
        .StaticField<&T::defaultModeScene>("defaultModeScene")
        .StaticField<&T::modeScene11>("modeScene11")
        .StaticField<&T::modeScene12>("modeScene12")
        .StaticField<&T::modeScene13>("modeScene13")
        .StaticField<&T::modeScene14>("modeScene14")
        .StaticField<&T::modeScene15>("modeScene15")
        .StaticField<&T::propPrefab>("propPrefab")
        .StaticField<&T::flowEffectPrefab>("flowEffectPrefab")
        .StaticField<&T::characterModelPrefab>("characterModelPrefab")
        .StaticField<&T::attachmentPrefab>("attachmentPrefab")
        .StaticField<&T::spawnPrefab>("spawnPrefab")
        .StaticField<&T::worldObjectModelPrefab>("worldObjectModelPrefab")
        .StaticField<&T::worldObjectExtraPrefab>("worldObjectExtraPrefab")
        .StaticField<&T::arenaPropPrefab>("arenaPropPrefab")
        .StaticField<&T::centrePiecePrefab>("centrePiecePrefab")
        .StaticField<&T::extraPropPrefab>("extraPropPrefab")
        .StaticField<&T::scenePropPrefab>("scenePropPrefab")
        .StaticField<&T::flowObjectPrefab>("flowObjectPrefab")
        .StaticField<&T::effectPrefab>("effectPrefab")
        .StaticField<&T::characterExtraPrefab>("characterExtraPrefab")
        .StaticField<&T::characterEffectPrefab>("characterEffectPrefab")
        .StaticField<&T::characterEffectPrefabB>("characterEffectPrefabB")
        .StaticField<&T::characterEffectPrefabC>("characterEffectPrefabC")
        .StaticField<&T::propModelPrefab>("propModelPrefab")
        .StaticField<&T::themeTextureA>("themeTextureA")
        .StaticField<&T::themeTextureB>("themeTextureB")
        .StaticField<&T::themeTextureC>("themeTextureC")
        .StaticField<&T::themeTextureD>("themeTextureD")
        .StaticField<&T::plainTextureA>("plainTextureA")
        .StaticField<&T::plainTextureB>("plainTextureB")
        .StaticField<&T::plainTextureC>("plainTextureC")
        .StaticField<&T::plainTextureD>("plainTextureD")
        .StaticField<&T::themeTextureE>("themeTextureE")
        .StaticField<&T::themeTextureF>("themeTextureF")
        .StaticField<&T::themeTextureG>("themeTextureG")
        .StaticField<&T::themeTextureH>("themeTextureH")
        .StaticField<&T::modeTextureA0>("modeTextureA0")
        .StaticField<&T::modeTextureB0>("modeTextureB0")
        .StaticField<&T::modeTextureA1>("modeTextureA1")
        .StaticField<&T::modeTextureB1>("modeTextureB1")
        .StaticField<&T::modeTextureA2>("modeTextureA2")
        .StaticField<&T::modeTextureB2>("modeTextureB2")
        .StaticField<&T::modeTextureA3>("modeTextureA3")
        .StaticField<&T::modeTextureB3>("modeTextureB3")
        .StaticField<&T::modeTextureA4>("modeTextureA4")
        .StaticField<&T::modeTextureB4>("modeTextureB4")
        .StaticField<&T::modeTextureA5>("modeTextureA5")
        .StaticField<&T::modeTextureB5>("modeTextureB5")
        .StaticField<&T::modeTextureA6>("modeTextureA6")
        .StaticField<&T::modeTextureB6>("modeTextureB6")
        .StaticField<&T::extraTextureA>("extraTextureA")
        .StaticField<&T::extraTextureB>("extraTextureB")
        .StaticField<&T::extraTextureC>("extraTextureC")
        .StaticField<&T::extraTextureD>("extraTextureD")
        .StaticField<&T::lobbyLayerClip>("lobbyLayerClip")
        .StaticField<&T::matchMusic>("matchMusic")
        .StaticField<&T::musicExtra>("musicExtra")
        .StaticField<&T::musicDefault>("musicDefault")
        .StaticField<&T::stingerA>("stingerA")
        .StaticField<&T::stingerB>("stingerB")
        .StaticField<&T::musicMode11>("musicMode11")
        .StaticField<&T::stingerA2>("stingerA2")
        .StaticField<&T::stingerB2>("stingerB2")
        .StaticField<&T::musicMode5>("musicMode5")
        .StaticField<&T::stingerA3>("stingerA3")
        .StaticField<&T::stingerB3>("stingerB3")
        .StaticField<&T::musicMode12>("musicMode12")
        .StaticField<&T::musicMode13>("musicMode13")
        .StaticField<&T::modeClipA>("modeClipA")
        .StaticField<&T::modeClipB>("modeClipB")
        .StaticField<&T::modeClipC>("modeClipC")
        .StaticField<&T::flipClipA>("flipClipA")
        .StaticField<&T::flipClipB>("flipClipB")
        .StaticField<&T::leaveClip>("leaveClip")
        .StaticField<&T::characterClip>("characterClip")
        .StaticField<&T::characterRandomClips>("characterRandomClips")
        .StaticField<&T::themeSoundsDefault>("themeSoundsDefault")
        .StaticField<&T::themeSounds1>("themeSounds1")
        .StaticField<&T::themeSounds2>("themeSounds2")
        .StaticField<&T::themeSounds3>("themeSounds3")
        .StaticField<&T::themeSounds4>("themeSounds4")
        .StaticField<&T::modeClipD>("modeClipD")
        .StaticField<&T::modeClipE>("modeClipE")
        .StaticField<&T::modeClipF>("modeClipF")
        .StaticField<&T::joinClip>("joinClip")
        .StaticField<&T::modeClipG>("modeClipG")
        .StaticField<&T::modeClipH>("modeClipH")
        .StaticField<&T::modeClipI>("modeClipI")
        .StaticField<&T::themeClip>("themeClip")
        .StaticField<&T::themeClipDefault>("themeClipDefault")
        .StaticField<&T::themeClipAlt1>("themeClipAlt1")
        .StaticField<&T::themeClipAlt2>("themeClipAlt2")
        .StaticField<&T::modeClipJ>("modeClipJ")
        .StaticField<&T::modeClipK>("modeClipK")
        .StaticField<&T::startClip>("startClip")
        .StaticField<&T::playerClip>("playerClip")
        .StaticField<&T::playerClipsX2>("playerClipsX2")
        .StaticField<&T::playerClipsY2>("playerClipsY2")
        .StaticField<&T::playerClipsX4>("playerClipsX4")
        .StaticField<&T::playerClipsY4>("playerClipsY4")
        .StaticField<&T::modeClipL>("modeClipL")
        .StaticField<&T::modeClipM>("modeClipM")
        .StaticField<&T::playerClipsX1>("playerClipsX1")
        .StaticField<&T::playerClipsX5>("playerClipsX5")
        .StaticField<&T::playerClipsX6>("playerClipsX6")
        .StaticField<&T::playerClipsY1>("playerClipsY1")
        .StaticField<&T::playerClipsY5>("playerClipsY5")
        .StaticField<&T::playerClipsY6>("playerClipsY6")
        .StaticField<&T::playerClipsX1Alt>("playerClipsX1Alt")
        .StaticField<&T::playerClipsY1Alt>("playerClipsY1Alt")
        .StaticField<&T::menuMusic>("menuMusic")
        .StaticField<&T::cueTrioA>("cueTrioA")
        .StaticField<&T::cueTrioB>("cueTrioB")
        .StaticField<&T::cueTrioC>("cueTrioC")
        .StaticField<&T::voiceClip0>("voiceClip0")
        .StaticField<&T::voiceClip1>("voiceClip1")
        .StaticField<&T::voiceClip2>("voiceClip2")
        .StaticField<&T::voiceClip3>("voiceClip3")
        .StaticField<&T::cheerClips>("cheerClips")
        .StaticField<&T::playerClipsX3>("playerClipsX3")
        .StaticField<&T::playerClipsY3>("playerClipsY3")
        .StaticField<&T::propClipA>("propClipA")
        .StaticField<&T::propClipB>("propClipB")
        .StaticField<&T::layerCommonClip>("layerCommonClip")
        .StaticField<&T::modeTweenClip>("modeTweenClip")
        .StaticField<&T::propClipC>("propClipC")
        .StaticField<&T::propClipD>("propClipD")
        .StaticField<&T::players>("players")
        .StaticField<&T::worldObject>("worldObject")
        .StaticField<&T::arenaProp>("arenaProp")
        .StaticField<&T::extraProp>("extraProp")
        .StaticField<&T::spawner>("spawner")
        .StaticField<&T::centrePiece>("centrePiece")
        .StaticField<&T::props>("props")
        .StaticField<&T::cameraRig>("cameraRig")
        .StaticField<&T::joinedPlayers>("joinedPlayers")
        .StaticField<&T::confirmedPlayers>("confirmedPlayers")
        .StaticField<&T::modifiers>("modifiers")
        .StaticField<&T::modifierEnabled>("modifierEnabled")
        .StaticField<&T::mode>("mode")
        .StaticField<&T::modeSetup>("modeSetup")
        .StaticField<&T::musicSuppressed>("musicSuppressed")
        .StaticField<&T::roundSeconds>("roundSeconds")
        .StaticField<&T::secondsElapsed>("secondsElapsed")
        .StaticField<&T::round>("round")
        .StaticField<&T::paused>("paused")
        .StaticField<&T::focusPlayer>("focusPlayer")
        .StaticField<&T::focused>("focused")
        .StaticField<&T::focusTime>("focusTime")
        .StaticField<&T::leader>("leader")
        .StaticField<&T::skinSet>("skinSet")
        .StaticField<&T::themedSoundIndex>("themedSoundIndex")
        .StaticField<&T::awardTime>("awardTime")
        .StaticField<&T::lastPlayer>("lastPlayer")
        .StaticField<&T::menuScreen>("menuScreen")
        .StaticField<&T::menuOpen>("menuOpen")
        .StaticField<&T::tweenPools>("tweenPools")
        .StaticField<&T::savedSpeedFactor>("savedSpeedFactor")
        .StaticField<&T::savedMusicTime>("savedMusicTime")
        .StaticField<&T::musicTime>("musicTime")
        .StaticField<&T::periodicInterval>("periodicInterval")
        .StaticField<&T::nextPeriodicTime>("nextPeriodicTime")
        .StaticField<&T::stepHold>("stepHold")
        .StaticField<&T::bubbleScale>("bubbleScale")
        .StaticField<&T::bubbleAlpha>("bubbleAlpha")
        .StaticField<&T::bubbleLevel>("bubbleLevel")
        .StaticField<&T::messageRelay>("messageRelay")
        .StaticField<&T::layerVolume>("layerVolume")
        .StaticField<&T::layerFadeState>("layerFadeState")
        .StaticField<&T::layerFadeStep>("layerFadeStep")
        .StaticField<&T::layerFadeEnd>("layerFadeEnd")
        .StaticField<&T::layerChannelName>("layerChannelName")
        .StaticField<&T::instance>("instance")
        .StaticField<&T::commandCases>("commandCases", kVFieldAttrPrivate)
        .ClassConstructor(&T::StaticInit)
        .Implements<IGameScreen>()
        .Implements<IMessageListener>()
        .Method<&T::Init>("Init")
        .Method<&T::get_Instance>("get_Instance")
        .Method<&T::set_Instance>("set_Instance")
        .Method<&T::get_Name>("get_Name")
        .Method<&T::set_Name>("set_Name")
        .Method<&T::EnterFlowStateA>("EnterFlowStateA")
        .Method<&T::Enter>("Enter")
        .Method<&T::Start>("Start")
        .Method<&T::Update>("Update")
        .Method<&T::LateUpdate>("LateUpdate")
        .Method<&T::Exit>("Exit")
        .Method<&T::OnMessage>("OnMessage")
        .Method<&T::ReadFlagPreference>("ReadFlagPreference")
        .Method<&T::MigratePreferences>("MigratePreferences")
        .Method<&T::ShowArena>("ShowArena")
        .Method<&T::HideArena>("HideArena")
        .Method<&T::GetArenaTexture>("GetArenaTexture")
        .Method<&T::ApplyArenaTextures>("ApplyArenaTextures")
        .Method<&T::ResetMatch>("ResetMatch")
        .Method<&T::NewMatch>("NewMatch")
        .Method<&T::GetCurrentModeScene>("GetCurrentModeScene")
        .Method<&T::IsMode5>("IsMode5")
        .Method<&T::CreateModifiers>("CreateModifiers")
        .Method<&T::ApplyPlayerCountLayout>("ApplyPlayerCountLayout")
        .Method<&T::PlaceAtCorner>("PlaceAtCorner")
        .Method<&T::IsSpotFree>("IsSpotFree")
        .Method<&T::RespawnAtRandomSpot>("RespawnAtRandomSpot")
        .Method<&T::SpawnPlayer>("SpawnPlayer")
        .Method<&T::PlaceWorldObjectRandomly>("PlaceWorldObjectRandomly")
        .Method<&T::ShowPlayerBubble>("ShowPlayerBubble")
        .Method<&T::UpdateWorld>("UpdateWorld")
        .Method<&T::RemovePlayers>("RemovePlayers")
        .Method<&T::RemovePlayer>("RemovePlayer")
        .Method<&T::ClearPlayerMarks>("ClearPlayerMarks")
        .Method<&T::MarkModeFivePlayer>("MarkModeFivePlayer")
        .Method<&T::FreezeAll>("FreezeAll")
        .Method<&T::UnfreezeAll>("UnfreezeAll")
        .Method<&T::StunAll>("StunAll")
        .Method<&T::SetSpawnedBrightness>("SetSpawnedBrightness")
        .Method<&T::FlashSpawned>("FlashSpawned")
        .Method<&T::SetPlayerBrightness>("SetPlayerBrightness")
        .Method<&T::FlashPlayer>("FlashPlayer")
        .Method<&T::ResetAllPanels>("ResetAllPanels")
        .Method<&T::DisarmAllPanels>("DisarmAllPanels")
        .Method<&T::SwitchAllPanelsOn>("SwitchAllPanelsOn")
        .Method<&T::RefreshJoinedPanels>("RefreshJoinedPanels")
        .Method<&T::RestoreJoinedPanels>("RestoreJoinedPanels")
        .Method<&T::Step>("Step")
        .Method<&T::IsInModeScene>("IsInModeScene")
        .Method<&T::IsInOtherFlowState>("IsInOtherFlowState")
        .Method<&T::IsModeFlagSet>("IsModeFlagSet")
        .Method<&T::IsNotMode12Or13>("IsNotMode12Or13")
        .Method<&T::ExitCurrentFlowState>("ExitCurrentFlowState")
        .Method<&T::ForEachPlayer>("ForEachPlayer")
        .Method<&T::RestorePanelAction>("RestorePanelAction")
        .Method<&T::UnmarkPanelAction>("UnmarkPanelAction")
        .Method<&T::ShowFirstPageAction>("ShowFirstPageAction")
        .Method<&T::ReloadModifierTwoFlag>("ReloadModifierTwoFlag")
        .Method<&T::BeginSlowMotion>("BeginSlowMotion")
        .Method<&T::EndSlowMotion>("EndSlowMotion")
        .Method<&T::LerpOverTime>("LerpOverTime")
        .Method<&T::CompareByScore>("CompareByScore")
        .Method<&T::HasPositiveScore>("HasPositiveScore")
        .Method<&T::ScoreOf>("ScoreOf")
        .Method<&T::FadeOutScene>("FadeOutScene")
        .Method<&T::SlideOutPanels>("SlideOutPanels")
        .Method<&T::ReshowAllPanels>("ReshowAllPanels")
        .Method<&T::SilencePlayerSources>("SilencePlayerSources")
        .Method<&T::PlayResultsJingle>("PlayResultsJingle")
        .Method<&T::PlaceWorldObjectAt>("PlaceWorldObjectAt");
}
}
