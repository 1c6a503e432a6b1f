#pragma once
#include <cstdint>

#include "Game/Core/ICharacter.h"
#include "Game/Core/IGameModifier.h"
#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Game/Services/CommandEventRelay.h"
#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Texture.h"

// The game's global state and match controller: one instance, made by the stage, and the
// class-wide fields that the game's scripts read and write: the game clock, the scene's batches,
// sprite layers and fonts, the flow machine, the loaded assets, the four player slots and the
// match bookkeeping. The initialisers are the values before the class constructor has run; the
// class constructor (StaticInit) makes the lists and arrays. Main thread only, nothing is saved.
namespace Game
{
struct IntroState;
struct LobbyState;
struct PlainSpriteObject;
struct PrefabSpawner;
struct ResourceRegistry;
struct TweenedFloat;
struct CameraRig;
struct ModeSetup;
struct SpriteObject;
struct WorldObject;

// An action on one player, run for every slot by GameState::ForEachPlayer.
struct PlayerAction : VDelegate
{
    using Signature = void(ICharacter*);
};
struct SceneRoot;

struct GameState : VObject
{
    using AudioClip = QuorlEngine::AudioClip;
    using GameObject = QuorlEngine::GameObject;
    using Texture2D = QuorlEngine::Texture2D;

    // The four player slots.
    static constexpr int32_t kSlotCount = 4;

    VString* name;

    // The clock: seconds of unpaused game time.
    static inline float elapsedTime = 0.0f;

    // The scene objects the constructor sets.
    static inline QuadBatch* screenBatch = nullptr;
    static inline QuadBatch* overlayBatch = nullptr;
    static inline QuadBatch* backdropBatch = nullptr;
    static inline QuadBatch* worldBatch = nullptr;
    static inline SpriteLayer* worldSprites = nullptr;
    static inline SpriteLayer* screenSprites = nullptr;
    static inline ActorStateMachine* flowMachine = nullptr;
    static inline BitmapFont* panelFont = nullptr;
    static inline BitmapFont* modeFont = nullptr;
    static inline BitmapFont* uiFont = nullptr;

    // The flow states: the loading state, the intro state (which nothing enters) and the lobby.
    static inline ResourceRegistry* flowStateA = nullptr;
    static inline IntroState* flowStateB = nullptr;
    static inline LobbyState* lobbyState = nullptr;
    // The mode scenes, flow states of the mode families, null until the families make them: the
    // default family's for every mode but 11-15, and one each for the modes 11 to 15.
    static inline VObject* defaultModeScene = nullptr;
    static inline VObject* modeScene11 = nullptr;
    static inline VObject* modeScene12 = nullptr;
    static inline VObject* modeScene13 = nullptr;
    static inline VObject* modeScene14 = nullptr;
    static inline VObject* modeScene15 = nullptr;

    // The assets the resource registry and the theme loaders fill.
    static inline GameObject* propPrefab = nullptr;
    static inline GameObject* flowEffectPrefab = nullptr;
    static inline GameObject* characterModelPrefab = nullptr;
    static inline GameObject* attachmentPrefab = nullptr;
    static inline GameObject* spawnPrefab = nullptr;
    static inline GameObject* worldObjectModelPrefab = nullptr;
    static inline GameObject* worldObjectExtraPrefab = nullptr;
    static inline GameObject* arenaPropPrefab = nullptr;
    static inline GameObject* centrePiecePrefab = nullptr;
    static inline GameObject* extraPropPrefab = nullptr;
    static inline GameObject* scenePropPrefab = nullptr;
    static inline GameObject* flowObjectPrefab = nullptr;
    static inline GameObject* effectPrefab = nullptr;
    static inline GameObject* characterExtraPrefab = nullptr;
    static inline GameObject* characterEffectPrefab = nullptr;
    static inline GameObject* characterEffectPrefabB = nullptr;
    static inline GameObject* characterEffectPrefabC = nullptr;
    static inline GameObject* propModelPrefab = nullptr;
    static inline Texture2D* themeTextureA = nullptr;
    static inline Texture2D* themeTextureB = nullptr;
    static inline Texture2D* themeTextureC = nullptr;
    static inline Texture2D* themeTextureD = nullptr;
    // Nothing assigns the plain set: a character that takes its texture from it gets none.
    static inline Texture2D* plainTextureA = nullptr;
    static inline Texture2D* plainTextureB = nullptr;
    static inline Texture2D* plainTextureC = nullptr;
    static inline Texture2D* plainTextureD = nullptr;
    static inline Texture2D* themeTextureE = nullptr;
    static inline Texture2D* themeTextureF = nullptr;
    static inline Texture2D* themeTextureG = nullptr;
    static inline Texture2D* themeTextureH = nullptr;
    static inline Texture2D* modeTextureA0 = nullptr;
    static inline Texture2D* modeTextureB0 = nullptr;
    static inline Texture2D* modeTextureA1 = nullptr;
    static inline Texture2D* modeTextureB1 = nullptr;
    static inline Texture2D* modeTextureA2 = nullptr;
    static inline Texture2D* modeTextureB2 = nullptr;
    static inline Texture2D* modeTextureA3 = nullptr;
    static inline Texture2D* modeTextureB3 = nullptr;
    static inline Texture2D* modeTextureA4 = nullptr;
    static inline Texture2D* modeTextureB4 = nullptr;
    static inline Texture2D* modeTextureA5 = nullptr;
    static inline Texture2D* modeTextureB5 = nullptr;
    static inline Texture2D* modeTextureA6 = nullptr;
    static inline Texture2D* modeTextureB6 = nullptr;
    static inline Texture2D* extraTextureA = nullptr;
    static inline Texture2D* extraTextureB = nullptr;
    static inline Texture2D* extraTextureC = nullptr;
    static inline Texture2D* extraTextureD = nullptr;
    static inline AudioClip* lobbyLayerClip = nullptr;
    static inline AudioClip* matchMusic = nullptr;
    static inline AudioClip* musicExtra = nullptr;
    static inline AudioClip* musicDefault = nullptr;
    static inline AudioClip* stingerA = nullptr;
    static inline AudioClip* stingerB = nullptr;
    static inline AudioClip* musicMode11 = nullptr;
    // The second and third stinger pairs hold the clips of the first.
    static inline AudioClip* stingerA2 = nullptr;
    static inline AudioClip* stingerB2 = nullptr;
    static inline AudioClip* musicMode5 = nullptr;
    static inline AudioClip* stingerA3 = nullptr;
    static inline AudioClip* stingerB3 = nullptr;
    static inline AudioClip* musicMode12 = nullptr;
    static inline AudioClip* musicMode13 = nullptr;
    static inline AudioClip* modeClipA = nullptr;
    static inline AudioClip* modeClipB = nullptr;
    static inline AudioClip* modeClipC = nullptr;
    static inline AudioClip* flipClipA = nullptr;
    static inline AudioClip* flipClipB = nullptr;
    static inline AudioClip* leaveClip = nullptr;
    static inline AudioClip* characterClip = nullptr;
    // Five random character sounds.
    static inline VList<AudioClip*>* characterRandomClips = nullptr;
    // Each theme's five sound groups, four clips each (a group list may be shared by themes).
    using SoundGroups = VList<VList<AudioClip*>*>;
    static inline SoundGroups* themeSoundsDefault = nullptr;
    static inline SoundGroups* themeSounds1 = nullptr;
    static inline SoundGroups* themeSounds2 = nullptr;
    static inline SoundGroups* themeSounds3 = nullptr;
    static inline SoundGroups* themeSounds4 = nullptr;
    static inline AudioClip* modeClipD = nullptr;
    static inline AudioClip* modeClipE = nullptr;
    static inline AudioClip* modeClipF = nullptr;
    static inline AudioClip* joinClip = nullptr;
    static inline AudioClip* modeClipG = nullptr;
    static inline AudioClip* modeClipH = nullptr;
    static inline AudioClip* modeClipI = nullptr;
    static inline AudioClip* themeClip = nullptr;
    static inline AudioClip* themeClipDefault = nullptr;
    static inline AudioClip* themeClipAlt1 = nullptr;
    static inline AudioClip* themeClipAlt2 = nullptr;
    static inline AudioClip* modeClipJ = nullptr;
    static inline AudioClip* modeClipK = nullptr;
    static inline AudioClip* startClip = nullptr;
    static inline AudioClip* playerClip = nullptr;
    // Per-player clip sets: element i is player slot i's clip.
    static inline VArrayOf<AudioClip*>* playerClipsX2 = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsY2 = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsX4 = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsY4 = nullptr;
    static inline AudioClip* modeClipL = nullptr;
    static inline AudioClip* modeClipM = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsX1 = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsX5 = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsX6 = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsY1 = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsY5 = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsY6 = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsX1Alt = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsY1Alt = nullptr;
    static inline AudioClip* menuMusic = nullptr;
    static inline AudioClip* cueTrioA = nullptr;
    static inline AudioClip* cueTrioB = nullptr;
    static inline AudioClip* cueTrioC = nullptr;
    static inline AudioClip* voiceClip0 = nullptr;
    static inline AudioClip* voiceClip1 = nullptr;
    static inline AudioClip* voiceClip2 = nullptr;
    static inline AudioClip* voiceClip3 = nullptr;
    // Three cheer variants.
    static inline VArrayOf<AudioClip*>* cheerClips = nullptr;
    // The menu plays a random element of playerClipsX3 on every menu choice.
    static inline VArrayOf<AudioClip*>* playerClipsX3 = nullptr;
    static inline VArrayOf<AudioClip*>* playerClipsY3 = nullptr;
    static inline AudioClip* propClipA = nullptr;
    static inline AudioClip* propClipB = nullptr;
    static inline AudioClip* layerCommonClip = nullptr;
    static inline AudioClip* modeTweenClip = nullptr;
    static inline AudioClip* propClipC = nullptr;
    static inline AudioClip* propClipD = nullptr;

    // The match objects, created by Start unless stated: the four player slots.
    static inline VArrayOf<ICharacter*>* players = nullptr;
    // The carried prop.
    static inline WorldObject* worldObject = nullptr;
    // The game flow's plain sprite object that the game state makes at start and keeps.
    static inline PlainSpriteObject* sceneHelper = nullptr;
    static inline TweenedFloat* arenaProp = nullptr;
    static inline TweenedFloat* extraProp = nullptr;
    // Puts mode 5's flow object on the field, from (9, 7, 1.7).
    static inline PrefabSpawner* spawner = nullptr;
    // Null on a low-memory device.
    static inline TweenedFloat* centrePiece = nullptr;
    // Nine scenery props, made by the class constructor.
    static inline VArrayOf<TweenedFloat*>* props = nullptr;
    static inline CameraRig* cameraRig = nullptr;
    // Slot indices of the players that joined, in join order, and of the seats the lobby fills.
    static inline VList<int32_t>* joinedPlayers = nullptr;
    static inline VList<int32_t>* confirmedPlayers = nullptr;
    // The four game modifiers, in slot order (the array made by the class constructor).
    static inline VArrayOf<IGameModifier*>* modifiers = nullptr;
    static inline VArrayOf<bool>* modifierEnabled = nullptr;

    // The match bookkeeping.
    static inline int32_t mode = 0;
    static inline ModeSetup* modeSetup = nullptr;
    static inline bool musicSuppressed = false;
    static inline int32_t roundSeconds = 0;
    static inline int32_t secondsElapsed = 0;
    static inline int32_t round = 0;
    // True until the constructor has run: the game clock stands still.
    static inline bool paused = true;
    // -1 nobody, 4 the common music layer.
    static inline int32_t focusPlayer = 0;
    // One per-frame flag per player slot, made by Start.
    static inline VArrayOf<bool>* focused = nullptr;
    static inline float focusTime = 0.0f;
    static inline int32_t leader = 0;
    // 2 selects the plain body textures, any other value the theme's.
    static inline int32_t skinSet = 1;
    static inline int32_t themedSoundIndex = 0;
    static inline float awardTime = 0.0f;
    // The game clock when a character's ring-out last moved points.
    static inline float lastScoreTime = 0.0f;
    static inline int32_t lastPlayer = 0;
    // The menu's scene root, made at the game state's start.
    static inline SceneRoot* menuScreen = nullptr;
    static inline bool menuOpen = false;
    static inline VArrayOf<Vector3TweenPool*>* tweenPools = nullptr;
    static inline float savedSpeedFactor = 0.0f;
    static inline float savedMusicTime = 0.0f;
    static inline float musicTime = 0.0f;
    static inline float periodicInterval = 0.8f;
    static inline float nextPeriodicTime = 0.0f;
    static inline bool stepHold = false;
    static inline float bubbleScale = 0.0f;
    static inline float bubbleAlpha = 0.0f;
    static inline int32_t bubbleLevel = 0;
    static inline CommandEventRelay* messageRelay = nullptr;
    // The music-layer fade.
    static inline float layerVolume = 0.0f;
    static inline int32_t layerFadeState = 0;
    static inline float layerFadeStep = 1.0f;
    static inline float layerFadeEnd = 0.0f;
    static inline VString* layerChannelName = nullptr;
    // The single instance, stored by Start.
    static inline GameState* instance = nullptr;
    // The command texts of channels 3 and 9, built on the first command.
    static inline TextCaseTable* commandCases = nullptr;

    // The class constructor: the initial values and the class-wide lists and arrays.
    static void StaticInit();

    // The one game state of a stage build: the stage's four batches, the fonts and sprite layers on
    // the screen camera (found by name) and the main camera, the flow machine, the command relay,
    // the player tween pools and the sprite physics' gravity; the clock runs from then on.
    static GameState* New(QuadBatch* screen, QuadBatch* overlay, QuadBatch* backdrop, QuadBatch* world);
    void Init(QuadBatch* screen, QuadBatch* overlay, QuadBatch* backdrop, QuadBatch* world);

    static GameState* get_Instance() { return instance; }
    static void set_Instance(GameState* state) { instance = state; }
    VString* get_Name() { return name; }
    void set_Name(VString* text) { name = text; }
    // Puts the flow machine into the loading state, the resource registry.
    void EnterFlowStateA();

    // The screen the stage's switcher shows, in the screen interface's slot order. The switcher's
    // first call of a frame (the stage's early tick) is the game state's per-frame step, its
    // second (the stage's tick) the world update.
    void Enter() { EnterFlowStateA(); }
    // Builds the arena's objects once the assets are in (the loading state calls it), then opens
    // the menu, or on a first launch goes straight into mode 15.
    void Start();
    void Update() { UpdateWorld(); }
    void LateUpdate() { Step(); }
    void Exit() { ExitCurrentFlowState(); }

    // The match: mode set-up and reset (ModeSetup.cpp).
    static Texture2D* GetArenaTexture(bool first);
    // The texture on the model the prop's sprite carries (nothing while it has no model).
    static void PutTextureOn(SpriteObject* holder, Texture2D* texture);
    static void ApplyArenaTextures();
    static void ResetMatch(bool newLists);
    static void NewMatch();
    // The flow state that runs the current mode, or null while the mode has no scene.
    static VObject* GetCurrentModeScene();
    static bool IsMode5();
    // The four modifiers in their slots, made in the order 3, 1, 2, 0 (GameModifiers.cpp).
    static void CreateModifiers();
    // Every modifier applied with its enabled flag, in slot order.
    static void ApplyModifiers();
    // The arena's size and the camera's framing limit for the joined players (at least two).
    static void ApplyPlayerCountLayout();

    // Placement, spawning and the player bubbles (GameStatePlacement.cpp).
    static void PlaceAtCorner(int32_t slot);
    // Whether no player (spawned or not) stands closer than radius to the point.
    static bool IsSpotFree(float x, float y, float z, float radius);
    static void RespawnAtRandomSpot(int32_t slot, bool stunned);
    static void SpawnPlayer(int32_t slot, bool stunned, float x, float y, float z);
    // The world object shown at the point with a random whole heading.
    static void PlaceWorldObjectRandomly(float x, float y, float z);
    // A bubble of the player's colour that flies to the player's screen corner: a burst after a
    // gain, otherwise the focus player's periodic one at its escalated size.
    static void ShowPlayerBubble(int32_t slot, bool burst);

    // The world update and the helpers for every player or panel (GameStateWorld.cpp). The
    // world's frame reads only the match's shared state, so it runs without an instance too.
    static void UpdateWorld();
    static void RemovePlayers();
    static void RemovePlayer(int32_t slot);
    static void ClearPlayerMarks();
    // The corner game's mark on the player who won a catch, cleared with the others.
    static void MarkModeFivePlayer(int32_t slot);
    static void FreezeAll();
    static void UnfreezeAll();
    static void StunAll();
    static void SetSpawnedBrightness(float value);
    static void FlashSpawned(float target);
    static void SetPlayerBrightness(int32_t slot, float value);
    static void FlashPlayer(int32_t slot, float target);
    // The panels' control-button operations 5 (every panel), 3 and 4 (every panel), and the
    // joined players' panels by their page.
    static void ResetAllPanels();
    static void DisarmAllPanels();
    static void SwitchAllPanelsOn();
    static void RefreshJoinedPanels();
    static void RestoreJoinedPanels();

    // The per-frame step, the flow queries and the player and timing helpers (GameStateStep.cpp).
    static void Step();
    static bool IsInModeScene();
    static bool IsInOtherFlowState();
    // Whether the current mode scene (of the default family or of modes 11 to 14) came to its
    // current phase from its pause; false in any other flow state.
    static bool PreviousPhaseIsSecond();
    // The first static flag of the current mode's family (the default family's outside 11-15).
    static bool IsModeFlagSet();
    static bool IsNotMode12Or13();
    void ExitCurrentFlowState();
    static void ForEachPlayer(PlayerAction* action);
    // A player action: the player's panel stops its quads' tweens and takes its layout again (a
    // player without a panel is skipped).
    static void RestorePanelAction(ICharacter* player);
    // Player actions: the panel's mark goes or comes, or the panel folds to its first page (a
    // player without a panel is skipped).
    static void UnmarkPanelAction(ICharacter* player);
    static void MarkPanelAction(ICharacter* player);
    static void ShowFirstPageAction(ICharacter* player);
    // A player action: the score goes to 0 and the panel, its tweens stopped, goes back to its
    // join page, armed again once that page is taken.
    static void ReturnToJoinPageAction(ICharacter* player);
    // Modifier 2's flag from its stored choice, on when none is stored.
    static void ReloadModifierTwoFlag();
    static void BeginSlowMotion();
    static void EndSlowMotion();
    // Linear from `from` to `to` over duration seconds of game time from start; `to` outside.
    static float LerpOverTime(float from, float to, float start, float duration);
    // 1, -1 or 0 as a's score is greater, smaller or equal: sorting with it gives ascending scores.
    static int32_t CompareByScore(ICharacter* a, ICharacter* b);
    static bool HasPositiveScore(ICharacter* player);
    static int32_t ScoreOf(ICharacter* player);

    // The bus's messages 3 and 9: the game-state commands.
    void OnMessage(int32_t slot);

    // The stored flag under the key when one is stored (an int of 0 or more), else the default.
    static bool ReadFlagPreference(VString* key, bool defaultValue);
    // Carries flags of older saves over to the keys read now.
    static void MigratePreferences();
    // The arena fades up for the lobby, and away when it is left for the menu.
    static void ShowArena();
    static void HideArena();
    // The arena's flash at a moment: the centre piece bright and fading to half (not on a
    // low-memory device).
    static void PulseCentrePiece();

    // 1 opens the menu; 2 and 3 are the menu's shares of the world step and the game step.
    static constexpr int32_t kOpenMenuPhase = 1;
    static constexpr int32_t kMenuWorldStepPhase = 2;
    static constexpr int32_t kMenuGameStepPhase = 3;
    static void RunMenu(int32_t phase);
    static void TickMenu();

    // The arena's staging: the props' entrance (hidden, popped in and shown a tenth of a second
    // later), the arena's growth to the tuned scale, and its showing and hiding around a match.
    static void IntroduceProps();
    static void ShowProps();
    static void HideProps();
    static void LayoutWorld();

    // The results screens' staging (GameStateResults.cpp): the arena, its players and the world
    // object fade away; every panel slides out its page; the players' music layers and the common
    // layer stop and let go of their clips; the first (ranking) or second (standings) results
    // jingle; the world object shown at a point, facing the centre from the slot's corner.
    static void FadeOutScene();
    static void SlideOutPanels();
    // Every player's panel brings its current page in again.
    static void ReshowAllPanels();
    static void SilencePlayerSources();
    static void PlayResultsJingle(bool loop, bool second);
    static void PlaceWorldObjectAt(int32_t slot, float x, float y, float z);

    // The player in a slot 0-3.
    static ICharacter* PlayerAt(int32_t slot) { return Vaxo::ArrayAt<ICharacter*>(players, slot); }

    // The music focus: one audible layer at a time, the focus player's own clip on the one of its
    // three channels that matches its size level, or the common layer while nobody holds the
    // world object (focus 4).
    static void StartPlayerMusic();
    // The players' music layers after a pause: every layer again, from the time the pause kept.
    static void AfterResume();
    static void SetFocusPlayer(int32_t slot);
    static void ReleaseFocus();
    static void RestoreFocusLayer(int32_t slot);
    // The player's channel that sounds at a size level (0 the A bank, -1 B, 1 C); null for any
    // other level.
    static QuorlEngine::AudioSource* AudibleChannel(int32_t slot, int32_t sizeLevel);
    static void SilencePlayerChannels(int32_t slot);

    // Scores (thousandths), the leader and the last places, by the rule of the current mode.
    static void ApplyPlayerAmount(int32_t amount, int32_t slot);
    static void AddToFocusPlayer(int32_t amount) { ApplyPlayerAmount(amount, focusPlayer); }
    static void set_LastPlayer(int32_t slot) { lastPlayer = slot; }
    static void RefreshScoreText(int32_t slot);
    // The panel's text of a score: the whole points, halves to the even neighbour.
    static VString* ScoreText(int32_t score);
    static void SetLeader(int32_t slot);
    static void UpdateLeader(int32_t slot);
    static void UpdateLeaderMode12(int32_t slot);
    static void UpdateLeaderMode13(int32_t slot);
    static void ChooseLeaderAmong(int32_t threshold, VList<ICharacter*>* candidates);
    static void CheckLastPlaces();
    static void CheckLastPlace(int32_t slot);
    static void CheckLastPlaceMode13(int32_t slot);
    // The joined slots from best to worst; ties for first go to the leader, other ties at random.
    static VList<int32_t>* RankPlayers();
    // Minutes and seconds of a time in milliseconds ("1:05", "12:30").
    static VString* FormatTime(int32_t milliseconds);

    // The mode's music on the music channel, the stingers, the pause and resume of its position,
    // the randomised cues and the per-player layers with their fades.
    static void StartModeMusic();
    static void PlayModeMusic(bool loop);
    static void PlayStinger(bool loop, bool first);
    static void PlayStingerB() { PlayStinger(false, false); }
    static void RestartModeMusic();
    static void SaveMusicPosition();
    static void ResumeMusic();
    static void PlayRandomCue();
    static void PlayRandomVoice();
    // One of the cheer variants, when the bundle has any.
    static void PlayRandomCheer();
    static void PlayFlipPitched();
    static void StartMusicLayers();
    static void StopMusicLayers();
    static VString* LayerChannelName();
    // Both return the fade's end time in game time.
    static float BeginLayerFadeOut(float duration);
    static float BeginLayerFadeIn(float duration);
    static void StepLayerFadeOut();
    static void StepLayerFadeIn();
    // One frame of the running fade, out or in; nothing while no fade runs.
    static void StepLayerFade();

    // Logs the flow state by name and changes the flow machine to it.
    static void ChangeFlowState(VObject* state, const char* name);

private:
    void BuildScenery();
    void OpenFirstMode();
};

// Declares GameState in the game's script image.
void RegisterGameStateClass(const char* image);
}
