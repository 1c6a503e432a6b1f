#pragma once
#include <cstdint>

#include "Game/Characters/CharacterMotion.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Sprites/QuadRecord.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpriteObject.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "ScriptingAPI/Color.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace QuorlEngine
{
struct AudioClip;
struct Texture2D;
struct Renderer;
}

// A player of the arena: one kind-1 sprite of the world layer with a dynamic body of radius 0.7
// and a model instantiated under it. The player's one control steers it on the spot while held
// and dashes it when let go; contacts with other characters and the arena target push it, and a
// character pushed past the arena's edge is out. The phases are state objects run by its state
// machine (null until their classes exist: the machine then runs nothing); the character keeps
// the data, the physics rules, the model, its animation and effects, and answers the character
// interface through which the game addresses its four player slots. Without a panel its control
// reads as not held.
namespace Game
{
struct EffectSprite;
struct SpriteContact;
struct Character;

using CharacterEvent = VAction<Character*>;

struct Character : SpriteObject
{
    using Vector3 = QuorlEngine::Vector3;
    using Color = QuorlEngine::Color;
    using GameObject = QuorlEngine::GameObject;
    using AudioClip = QuorlEngine::AudioClip;
    using Texture2D = QuorlEngine::Texture2D;

    static constexpr int32_t kSpriteKind = 1;
    static constexpr int32_t kTargetKind = 2;
    static constexpr float kBodyRadius = 0.7f;
    static constexpr int32_t kMarkerFrame = 31;
    static constexpr float kMarkerScale = 1.75f;
    static constexpr int32_t kTweenCount = 10;
    // The animation's wrap modes.
    static constexpr int32_t kWrapOnce = 1;
    static constexpr int32_t kWrapLoop = 2;

    static constexpr int32_t kSteerIndex = 0;
    static constexpr int32_t kStunIndex = 1;
    static constexpr int32_t kRecoilIndex = 2;
    static constexpr int32_t kBounceIndex = 3;
    static constexpr int32_t kDriveIndex = 4;
    static constexpr int32_t kOtherIndex = 5;
    static constexpr int32_t kWaitIndex = 6;
    static constexpr int32_t kCelebrateIndex = 7;

    // Past the base's tail padding, where the script image lays out a derived class's first field.
    alignas(8) int32_t type;
    GameObject* model;
    Vector3TweenPool* tweens;
    TweenId flashTween;
    ActorStateMachine* stateMachine;
    CharacterMotion* motion;
    VObject* driveState;
    VObject* steerState;
    VObject* recoilState;
    VObject* stunState;
    VObject* bounceState;
    VObject* playState;
    VObject* knockedOutState;
    VObject* stunGlobalState;
    VObject* waitState;
    VObject* celebrateState;
    int32_t steerSign;
    int32_t steerDirection;
    bool frozen;
    int32_t hitLevel;
    int32_t lastHitBy;
    float lastHitTime;
    QuadId markerQuad;
    bool enlarged;
    bool powered;
    EffectSprite* powerEffect;
    bool hitWhileBouncing;
    int32_t stunKind;
    AudioClip* soundA;
    AudioClip* soundB;
    AudioClip* soundC;
    AudioClip* voiceSound;
    AudioClip* soundD;
    AudioClip* soundE;
    float pressTime;
    Color color;
    bool spawned;
    int32_t score;
    // The player's panel and control; null until the panels exist.
    VObject* panel;
    // The panel as a player panel (null for none or another class) and the panel it was found for:
    // the class test runs once per panel object rather than on each of a frame's questions.
    VObject* castPanel;
    PlayerPanel* castPlayerPanel;
    bool wasHeld;
    int32_t seatState;
    Vector3 baseScale;
    Vector3 bigScale;
    float nextVoiceTime;
    int32_t voiceToggle;
    int32_t sizeLevel;
    int32_t sizeBonus;
    CharacterEvent* Despawned;
    int32_t lastDirectionClip;
    // Game time at which the control last went up: the turn began.
    float turnStartTime;
    // The idle state plays no idle clips while set.
    bool idleLocked;
    float nextHitSoundTime;

    static inline VString* bodyPartName = nullptr;
    static inline VString* partEName = nullptr;
    static inline VString* partAName = nullptr;
    static inline VString* powerPartName = nullptr;
    static inline VString* partBName = nullptr;
    static inline VString* partCName = nullptr;
    static inline VString* partDName = nullptr;
    static inline bool showPartB = false;
    static inline bool texturePartA = false;
    static inline bool enlargeEnabled = true;
    static inline bool togglePartC = false;
    static inline bool showPartD = false;
    static inline TextCaseTable* clipGroups = nullptr;
    static inline TextCaseTable* messageCommands = nullptr;

    static void InitStatics();
    // The enlarge switch's setter pair, the one way it is written.
    static void SetEnlargeEnabled();
    static void ClearEnlargeEnabled();
    // The arena themes' switches, each written only through its pair (the class constructor runs
    // first, so a switch set before any character exists stays set).
    static void SetShowPartB();
    static void ClearShowPartB();
    static void SetTexturePartA();
    static void ClearTexturePartA();
    static void SetTogglePartC();
    static void ClearTogglePartC();
    static void SetShowPartD();
    static void ClearShowPartD();
    static Character* New(VObject* owner, SpriteLayer* layer, int32_t type);
    void Init(VObject* creator, SpriteLayer* onLayer, int32_t playerType);

    // Play: spawning, the frame update, messages, freezing and stunning.
    // Puts the character into play at a point and heading; the interface's slot takes x, y, z.
    void SpawnAt(Vector3 position, float yaw);
    void Spawn(float x, float y, float z, float yaw) { SpawnAt(Vector3 {x, y, z}, yaw); }
    void Despawn();
    // The player's source in each of the three per-player music banks goes silent.
    void SilenceChannels();
    void add_Despawned(CharacterEvent* callback);
    void remove_Despawned(CharacterEvent* callback);
    void Reset();
    void OnSpriteUpdateBody();
    void OnMessage(int32_t slot);
    // Dashes while the control is held, else turns.
    void ResumeControl();
    void Freeze();
    void Unfreeze();
    void Stun(int32_t kind);
    void Celebrate();
    int32_t get_SizeLevel() { return sizeLevel; }
    void set_SizeLevel(int32_t level);
    int32_t get_SizeBonus() { return sizeBonus; }
    void set_SizeBonus(int32_t bonus);
    int32_t GetSizeTotal() { return sizeLevel + sizeBonus; }
    void ApplySize();
    int32_t GetStateIndex();
    void ChangeStateByIndex(int32_t index);
    GameObject* get_Model() { return model; }
    int32_t get_LastDirectionClip() { return lastDirectionClip; }
    void set_LastDirectionClip(int32_t direction) { lastDirectionClip = direction; }
    int32_t GetSpriteIndex() { return GetSpriteId(); }
    bool IsPanelPageTwoOrFour();
    // The control is held (false without a panel). Inline: the character and its states ask it
    // every frame.
    bool IsControlHeld();
    // The panel as a player panel; null without a panel or for a panel of another class.
    PlayerPanel* PanelAsPlayerPanel();
    // What the control states ask: whether the model plays animations, and whether the character
    // takes no control at all (it has no sprite in play).
    bool HasAnimatedModel();
    bool IsInputBlocked() { return !spawned; }

    // Motion and contacts. Friction and the arena's edge are inline: the states apply them every frame.
    // Below this speed friction stops the character.
    static constexpr float kStopSpeed = 0.05f;
    // Whether a squared speed lies above the stop speed, told without the square root: a rounded
    // square root passes 0.05 exactly for the squares past 0.05 * 0.05 rounded, so the two tests
    // agree on every float (a NaN fails both).
    static bool IsAboveStopSpeed(float squaredSpeed) { return squaredSpeed > kStopSpeed * kStopSpeed; }
    Vector3 ApplyFriction() { return ApplyFrictionOn(layer->Record(spriteId)); }
    // The same on the character's sprite record, for a state that holds it for more of its frame.
    Vector3 ApplyFrictionOn(SpriteRecord& sprite);
    bool IsOutOfArena();
    // ApplyFriction on a moving character: both velocities lose the step's friction.
    Vector3 SlideAgainstFriction(SpriteRecord& sprite);
    // Off the arena: the ring-out global state, the fall, and the ring-out told on channel 14.
    void StartRingOut();
    // 2 for a strong hit (level 3 or more) still pushing: its credit outlasts a light touch's;
    // 1 for a light one; 0 when never hit.
    int32_t HitKind(float now, float hitTime);
    // The dust a dash kicks up, at the model.
    void SpawnPuff();
    // The impact sound of the last hit, at most once a second.
    void PlayHitSound();
    // Adds the push to the sprite's and the motion's velocity.
    void AddPush(Vector3 push);
    void OnContactBody(SpriteContact* contact, int32_t role);
    void HitCharacter(SpriteContact contact, int32_t role);
    void HitObstacle(SpriteContact contact, int32_t role);
    void OnKnockedOut();
    void Eliminate();

    // The model, its look and its animation.
    void SetupAnimations();
    void PlayFocusedClip();
    void PlayUnfocusedClip(int32_t skip);
    void StopAnimation();
    Texture2D* LoadTypeTexture();
    void ShowPartA();
    void HidePartA();
    void SetPartA(bool on);
    void ShowPartB();
    void HidePartB();
    void ShowPartC();
    void HidePartC();
    void ShowPartD();
    void HidePartD();
    void UpdatePartC(bool on);
    void ApplyBodyTexture(bool playerTexture);
    void SelectSounds(bool alternative);
    bool IsVisible();
    void SetVisible(bool on);
    void SetMarkerVisible(bool on);
    void SetBrightness(float brightness);
    void StartFlash(float target);
    void StartPulse();
    void StartFade();
    void SetPowered(bool on, bool withVoice);
    void SetEnlarged(bool on);
    void UpdatePowerEffect(bool on);
    void SpawnHitSpark();
    void SpawnPowerSpark();
    void PlayVoice();
    // The model's child of a part name; a missing part is a caller error naming it.
    QuorlEngine::Transform* Part(VString* name);
    QuorlEngine::Renderer* PartRenderer(VString* name);

    // The rest of the character interface, in its slot order.
    bool IsKnockedOut();
    Vector3 GetPosition() { return motion->current.position; }
    void SetPosition(Vector3 position);
    Vector3 GetRotation() { return motion->current.rotation; }
    void SetRotation(Vector3 eulerAngles);
    int32_t GetHitLevel() { return hitLevel; }
    VObject* GetPanel() { return panel; }
    void SetAimTolerance(int32_t degrees);
    void SetComputerTarget(int32_t slot);
    int32_t GetPlayerIndex() { return type; }
    bool IsFinished() { return false; }
    bool IsPowered() { return powered; }
    bool IsEnlarged() { return enlarged; }
    AudioClip* GetSoundA() { return soundA; }
    AudioClip* GetSoundB() { return soundB; }
    AudioClip* GetSoundC() { return soundC; }
    AudioClip* GetVoiceSound() { return voiceSound; }
    AudioClip* GetSoundE() { return soundE; }
    int32_t GetScore() { return score; }
    void AddScore(int32_t amount) { score += amount; }
    void SetScore(int32_t value) { score = value; }
    int32_t GetSeatState() { return seatState; }
    void SetSeatState(int32_t state) { seatState = state; }
    bool IsSpawned() { return spawned; }

private:
    void CreateBody(Vector3 position);
    void BuildModel();
    void PlaceSpawned(float yaw);
    void StopBodyAtSpawnMass();
    void TrackControl();
    void CopySpriteIntoMotion();
    void UpdateFlash();
    void UpdateFocus();
    void ClearFocusFlag();
    void CreateStates();
    // The hit level of the impulse, stored, and the directional hit clip against ref; the
    // direction played (0 when the contact ran square to ref).
    int32_t ReactToHit(const SpriteContact& contact, Vector3 ref);
    Vector3 HitReference();
    void SpawnHitEffect(GameObject* prefab);
    void PlayKnockOutVoice();
    void TauntWhenHitterEnlarged();
    void CrossFade(VString* clip, float seconds);
    void ColorPart(VString* name, float value);
    void BrightenParts(float value);
    void ShowTexturedPart(VString* name);
    void FreePowerEffect();
    void CreatePowerEffect();
    void RefreshPanelIcons();
};

// Marks a character's model, so the engine's trigger messages on the model lead to its character.
struct CharacterModelLink : QuorlEngine::MonoBehaviour
{
    Character* character;
};

void RegisterCharacter(const char* image);

// A character at rest stays so: only a moving one slides against the friction (out of line).
inline QuorlEngine::Vector3 Character::ApplyFrictionOn(SpriteRecord& sprite)
{
    MotionRecord& current = motion->current;
    if (IsAboveStopSpeed(Vector3::SqrMagnitude(current.velocity)))
        return SlideAgainstFriction(sprite);
    sprite.velocity = QuorlEngine::Vector3 {};
    current.velocity = QuorlEngine::Vector3 {};
    return current.velocity;
}

inline PlayerPanel* Character::PanelAsPlayerPanel()
{
    if (panel != castPanel)
    {
        castPlayerPanel = PlayerPanel::Of(panel);
        castPanel = panel;
    }
    return castPlayerPanel;
}

inline bool Character::IsControlHeld()
{
    PlayerPanel* held = PanelAsPlayerPanel();
    return held != nullptr && held->get_Active() == 0;
}

inline bool Character::IsOutOfArena()
{
    const float edge = GameTuning::arenaSize;
    return motion->current.position.get_sqrMagnitude() > edge * edge && layer->Record(spriteId).tweenCount == 0;
}
}
