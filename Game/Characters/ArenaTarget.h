#pragma once
#include <cstdint>

#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Game/Sprites/QuadRecord.h"
#include "Game/Sprites/SpriteObject.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "ScriptingAPI/GameObject.h"

namespace QuorlEngine
{
struct Transform;
}

// The neutral fifth participant of game mode 11: a kind-2 sprite of the world layer with a
// dynamic body of radius 0.7 and a model at scale 0.14, spawned in the middle of the arena. It
// plays its intro, then spins while it holds the focus or rests, recoils when a character runs
// into it, and once pushed out of the arena tumbles away, credits the last player who hit it in
// the last three seconds and tells the mode that it is out. Its phases are the seven state
// objects of its own machine; it is the behaviour of its sprite, so they run while it has one.
// It also answers the visitor cues of channel 12 (pause, resume, reset) and ignores other texts.
namespace Game
{
struct SpriteContact;

struct ArenaTarget : SpriteObject
{
    using Vector3 = QuorlEngine::Vector3;
    using GameObject = QuorlEngine::GameObject;

    static constexpr int32_t kSpriteKind = 2;
    static constexpr int32_t kCharacterKind = 1;
    static constexpr float kBodyRadius = 0.7f;
    static constexpr float kModelScale = 0.14f;
    static constexpr int32_t kMarkerFrame = 31;
    static constexpr float kMarkerScale = 4.0f;
    static constexpr float kStillSpeed = 0.02f;
    static constexpr float kMinimumPush = 0.075f;
    static constexpr float kPushAgainstDriver = 2.5f;
    static constexpr int32_t kDriveIndex = 4;
    static constexpr int32_t kRecoilIndex = 2;
    static constexpr int32_t kCueChannel = 12;
    static constexpr float kClipFadeSeconds = 0.1f;
    // The animation's wrap modes.
    static constexpr int32_t kWrapOnce = 1;
    static constexpr int32_t kWrapLoop = 2;
    static constexpr float kVanishSeconds = 0.9f;
    static constexpr float kHitEffectSeconds = 0.4f;
    static constexpr float kHitEffectRise = 1.25f;
    static constexpr float kAppearSeconds = 1.65f;

    // Past the base's tail padding, where the script image lays out a derived class's first field.
    alignas(8) GameObject* model;
    QuadId markerQuad;
    ActorStateMachine* stateMachine;
    VObject* playState;
    VObject* knockedOutState;
    VObject* bounceState;
    VObject* idleState;
    VObject* recoilState;
    VObject* spinState;
    VObject* introState;
    int32_t hitLevel;
    int32_t lastHitBy;
    float lastHitTime;

    static inline GameObject* targetPrefab = nullptr;
    // The visitor cues it tells apart, built on the first cue.
    static inline TextCaseTable* cueCases = nullptr;
    // Raised when the target has left the arena and its sprite is gone: the mode schedules what
    // comes next.
    static inline VAction<>* TargetOut = nullptr;
    // Raised while it spins, for an edge prop, and when it leaves the play state, to clear them.
    static inline VAction<>* PropWanted = nullptr;
    static inline VAction<>* PropsCleared = nullptr;

    static ArenaTarget* New(VObject* owner, SpriteLayer* layer);
    void Init(VObject* creator, SpriteLayer* onLayer);
    static VString* LayerChannelName();

    void Spawn();
    void Despawn();
    void AddMarker();
    void SetBrightness(float brightness);
    void OnSpriteUpdateBody();
    void OnContactBody(SpriteContact* contact, int32_t role);
    void OnCharacterContact(SpriteContact contact, int32_t role);
    bool IsOutOfArena();
    void KnockOut();
    void ChangeStateByIndex(int32_t index);
    void ReleaseSprite();
    void StopAnimation();
    void ResumeSpinAnimation();
    void PlayRecoilSound();
    void PlayKnockOutSound();
    // The visitor cues: the animation held and let go with the game's pause, and the whole target
    // taken off the arena (with its appear effect where it stood, unless the device is short of
    // memory).
    void OnMessage(int32_t slot);
    void Pause();
    void Resume();
    void Reset();
    static void add_TargetOut(VAction<>* callback);
    static void remove_TargetOut(VAction<>* callback);
    static void RaiseTargetOut();
    static void add_PropWanted(VAction<>* callback);
    static void remove_PropWanted(VAction<>* callback);
    static void add_PropsCleared(VAction<>* callback);
    static void remove_PropsCleared(VAction<>* callback);
    VString* ToString();

    // The model's parts and clips, for the states; the clip names are made once, as the states
    // turn to their clips again and again.
    QuorlEngine::Transform* Part(const char* name);
    static VString* IntroClip();
    static VString* SpinClip();
    static VString* IdleClip();
    void CrossFade(VString* clip);
    Vector3 ModelPosition();
    Vector3& Velocity();
    bool HasModel();

private:
    Vector3 HitReference();
    void ClearHits();
};

void RegisterArenaTarget(const char* image);
}
