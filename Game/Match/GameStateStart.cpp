/*
 * Brings the game state up in one run of Start: stored preferences are migrated, the scenery and
 * players are made on the shared worldSprites layer, and only then do the command listeners and
 * the first screen follow. BuildScenery and OpenFirstMode are steps of that run and rely on what
 * came before them. ReadFlagPreference supplies the modifier flags, with a default chosen by the
 * caller. The run can end early, either without a stage camera or after sending the quit command
 * when the stored flag is set.
 */
#include <array>

#include "Game/Characters/Character.h"
#include "Game/Components/PersistAcrossScenes.h"
#include "Game/Content/ContentNames.h"
#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Modes/Common/ModeSetup.h"
#include "Game/Flow/Menu/PrefabSpawner.h"
#include "Game/Flow/Lobby/PlaySwitches.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Arena/ThemeProps.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Core/GameTheme.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Services/GameSettings.h"
#include "Game/Flow/Widgets/PlainSpriteObject.h"
#include "Game/Flow/Widgets/StoredFlag.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"

// The game state's start: the arena's objects, the modifier flags, the players' slots, the
// game-state commands' registration, and the way into the first screen.
namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kPlayerSlots = 4;
constexpr int32_t kFirstMatchMode = 1;
constexpr int32_t kFirstLaunchMode = 15;
constexpr int32_t kGameCommandChannel = 3;
constexpr int32_t kGameStateCommandChannel = 9;
constexpr float kSceneryScale = 3.0f;

// Holds what differs from prop to prop; the scale of 3 and the 270 about z are common to them and
// added when they are made.
struct PropPlacement
{
    Vector3 position;
    float yaw;
};

// The nine scenery props: position and the turn about y (each lies on its side, 270 about z).
constexpr std::array<PropPlacement, 9> kSceneryProps {{
    {{-6.5f, 8.0f, 1.0f}, 80.0f},
    {{3.0f, 7.0f, 5.0f}, 180.0f},
    {{2.0f, 13.0f, -4.5f}, 200.0f},
    {{-5.0f, 10.0f, 5.0f}, 30.0f},
    {{0.0f, 6.0f, -5.5f}, 100.0f},
    {{-3.0f, 8.5f, 3.0f}, 240.0f},
    {{-3.8f, 7.0f, 1.0f}, 180.0f},
    {{8.5f, 8.0f, -3.5f}, 180.0f},
    {{6.5f, 10.0f, 5.5f}, 180.0f},
}};
constexpr Vector3 kExtraPropPosition {5.1f, 8.5f, 1.8f};
// Three units below y = 0, the height at which bodies on the arena are held.
constexpr Vector3 kCentrePieceSunk {0.0f, -3.0f, 0.0f};
constexpr Vector3 kSpawnerPosition {9.0f, 7.0f, 1.7f};

TweenedFloat* NewProp(GameState* owner, QuorlEngine::GameObject* prefab, Vector3 position)
{
    return TweenedFloat::New(owner, GameState::worldSprites, prefab, position);
}

// A prop at three times its size, turned about y and laid on its side.
TweenedFloat* NewLyingProp(GameState* owner, QuorlEngine::GameObject* prefab, Vector3 position, Vector3 rotation)
{
    // The sprite id comes from the new prop, so it must exist before the layer can scale and turn
    // it.
    TweenedFloat* prop = NewProp(owner, prefab, position);
    GameState::worldSprites->SetScale(prop->spriteId, kSceneryScale);
    GameState::worldSprites->SetRotation(prop->spriteId, rotation);
    return prop;
}
}

// The default answers whenever the key fails the non-negative test. It belongs to the call, not to
// the key, so two flags can read one key and still differ while nothing usable is stored.
bool GameState::ReadFlagPreference(VString* key, bool defaultValue)
{
    return GameSettings::IsNonNegative(key) ? GameSettings::GetBool(key) : defaultValue;
}

void GameState::ReloadModifierTwoFlag() { Vaxo::ArrayAt<bool>(modifierEnabled, 2) = ReadFlagPreference(GameText<ModifierBKey>(), true); }

void GameState::MigratePreferences()
{
    // Either old flag at 1 turns the merged one on. With neither at 1 nothing is written, so the
    // merged flag keeps its stored value.
    if (GameSettings::GetInt(GameText<LegacyFlag1Key>()) == 1 || GameSettings::GetInt(GameText<LegacyFlag2Key>()) == 1)
        GameSettings::SetBool(GameText<MergedFlagKey>(), true);
    if (GameSettings::GetInt(GameText<MenuSeenKey>()) == 1)
        GameSettings::SetInt(GameText<ModeStartedKey>(), 1);
}

void GameState::Start()
{
    // Runs ahead of the flag reads below, so that they see preferences already carried over to the
    // current keys.
    MigratePreferences();
    instance = this;
    BuildScenery();
    CreateModifiers();
    // Modifier 0 takes no preference: it is on from the start.
    Vaxo::ArrayAt<bool>(modifierEnabled, 0) = true;
    Vaxo::ArrayAt<bool>(modifierEnabled, 1) = ReadFlagPreference(GameText<ModifierAKey>(), false);
    ReloadModifierTwoFlag();
    // Modifier 3 shares modifier 1's key, with its own default.
    Vaxo::ArrayAt<bool>(modifierEnabled, 3) = ReadFlagPreference(GameText<ModifierAKey>(), true);
    mode = kFirstMatchMode;
    players = Vaxo::NewArrayOf<ICharacter*>(kPlayerSlots);
    // Each character is made with its slot number and kept through its ICharacter interface, the
    // form in which the rest of the game state addresses players.
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
        Vaxo::ArrayAt<ICharacter*>(players, slot) = Vaxo::AsInterface<ICharacter>(Character::New(this, worldSprites, slot));
    focused = Vaxo::NewArrayOf<bool>(GameTuning::playerCount);
    worldObject = WorldObject::New(this, worldSprites);
    // The paths and the ground position are set on the object just made, so these calls must stay
    // after its creation.
    worldObject->BuildPaths();
    EffectPlacer::New(this);
    worldObject->SetGroundPosition(0.0f, 0.0f, 0.0f);
    sceneHelper = PlainSpriteObject::New(this);
    cameraRig = CameraRig::New();
    modeSetup->ApplyModeTuning();
    ThemeProps::EnsureInstance();
    MessageDispatcher::AddListener(this, kGameCommandChannel);
    MessageDispatcher::AddListener(this, kGameStateCommandChannel);
    PersistAcrossScenes::EnsureHelper();
    QuorlEngine::GameObject* screenCamera = QuorlEngine::GameObject::Find(Vaxo::NewStringUtf8(Content::Objects::kStageCamera));
    // Without the stage camera no menu is made and no mode opens, though the arena, players and
    // listeners above are already in place.
    if (!QuorlEngine::Object::op_Implicit(screenCamera))
        return;
    menuScreen = SceneRoot::New(this, screenCamera->GetComponent<QuorlEngine::Camera>());
    if (StoredFlag::Get())
    {
        // Goes out on a channel this object joined above, so the listeners must be added before
        // this point.
        MessageDispatcher::Send(kGameCommandChannel, GameText<GameQuitText>());
        return;
    }
    OpenFirstMode();
}

void GameState::BuildScenery()
{
    arenaProp = NewProp(this, arenaPropPrefab, Vector3 {});
    // The arena shows in its own colours before any entrance stages it.
    arenaProp->ResetPose();
    extraProp = NewLyingProp(this, extraPropPrefab, kExtraPropPosition, Vector3 {0.0f, 0.0f, 270.0f});
    spawner = PrefabSpawner::New(kSpawnerPosition);
    // The props array must already have room for the nine entries. Entry 0, for example, is placed
    // at (-6.5, 8, 1) and turned by (0, 80, 270).
    for (int32_t index = 0; index < static_cast<int32_t>(kSceneryProps.size()); ++index)
    {
        const PropPlacement& placement = kSceneryProps[index];
        Vaxo::ArrayAt<TweenedFloat*>(props, index) =
            NewLyingProp(this, scenePropPrefab, placement.position, Vector3 {0.0f, placement.yaw, 270.0f});
    }
    // centrePiece is not made on a low-memory device, so code that uses it has to make the same
    // test, as the full pace modifier does before changing its texture.
    if (GameTuning::lowMemoryDevice)
        return;
    centrePiece = NewProp(this, centrePiecePrefab, Vector3 {});
    worldSprites->SetPosition(centrePiece->spriteId, kCentrePieceSunk);
}

// A first launch: the start-up overlay goes, the arena takes theme 0 and the menu's scene root
// starts mode 15 at once, without the menu ever coming up.
void GameState::OpenFirstMode()
{
    QuorlEngine::GameObject* overlay = QuorlEngine::GameObject::Find(Vaxo::NewStringUtf8(Content::Objects::kStartupOverlay));
    if (QuorlEngine::Object::op_Implicit(overlay))
        QuorlEngine::Object::Destroy(overlay);
    // The theme is set before the mode opens, and menuScreen must exist by now: Start makes it
    // before coming here.
    GameTheme::SetTheme(0);
    menuScreen->OpenModeEntry(PlaySwitches::FirstLaunchEntry(kFirstLaunchMode));
}
}
