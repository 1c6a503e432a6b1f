#pragma once
#include <cstdint>

#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Flow/Bus/TextCases.h"
#include "Game/Sprites/SpriteObject.h"
#include "ScriptingAPI/GameObject.h"

namespace QuorlEngine
{
struct Material;
}

// An extra figure on the arena that is not a player: it walks to random points of the arena and
// acts on the player whose character it touches. Kind 0 (any mode) carries a small model and marks
// the first unmarked player it touches, then stands still. Kind 1 (game mode 5 only) fades in, is
// armed by its own delayed cue 1.3 s later, and then catches the player it touches: it holds that
// player's button down (the character dashes) while the caught character plays a cycle of four
// clips, and after 25 updates lets go with a puff, tells channel 12 and walks on. Its commands
// come on channel 12: the results cue resets it, the second results cue stops it, the prop cue
// makes a catching actor hop and its arm cue arms it.
namespace Game
{
struct ICharacter;
struct SpriteContact;

struct RoamingActor : SpriteObject
{
    using Vector3 = QuorlEngine::Vector3;
    using GameObject = QuorlEngine::GameObject;

    static constexpr int32_t kSpriteKind = 14;
    static constexpr int32_t kCharacterKind = 1;
    static constexpr int32_t kCueChannel = 12;
    static constexpr int32_t kMarkingKind = 0;
    static constexpr int32_t kCatchingKind = 1;
    static constexpr float kArmDelaySeconds = 1.3f;
    static constexpr float kCatcherRadius = 0.7f;
    static constexpr float kMarkerRadius = 0.3f;
    static constexpr float kMarkerHeight = 2.0f;
    static constexpr float kMarkerModelScale = 0.14f;
    static constexpr float kCatcherModelScale = 0.14f;
    static constexpr float kWalkHeight = 0.15f;
    static constexpr float kWalkExtent = 3.0f;
    static constexpr float kCatcherHeight = 0.3f;
    static constexpr float kEffectRise = 0.55f;
    static constexpr float kAppearEffectSeconds = 0.6f;
    static constexpr float kPuffSeconds = 1.0f;
    static constexpr int32_t kCatchUpdates = 25;
    static constexpr float kCycleFadeSeconds = 0.1f;
    // The caught player's state indexes the catch reads: knocked away ends it, a dash needs no push.
    static constexpr int32_t kKnockedState = 3;
    static constexpr int32_t kDashState = 4;
    // Arena units per step of the frame driver (1/30 s at normal pace), until set_Speed changes it.
    static constexpr float kDefaultSpeed = 0.04f;
    static constexpr int32_t kWrapOnce = 1;
    static constexpr float kArrivedDistance = 0.05f;

    // Past the base's tail padding, where the script image lays out a derived class's first field.
    alignas(8) GameObject* model;
    float heading;
    float speed;
    Vector3 position;
    int32_t slot;
    int32_t caughtSprite;
    int32_t cycleStep;
    int32_t kind;
    QuorlEngine::Material* material;
    ICharacter* target;
    ActorStateMachine* stateMachine;
    bool gone;
    bool catching;
    bool flagB;
    bool armed;
    int32_t count;
    // Where the current walk leads; walking is false once it arrives or the actor is stopped.
    Vector3 walkTarget;
    bool walking;

    // The models and effects, loaded from the bundle on first use unless already set.
    static inline GameObject* roamingModelPrefab = nullptr;
    static inline GameObject* catcherPrefab = nullptr;
    static inline GameObject* spawnEffectPrefab = nullptr;
    static inline GameObject* appearEffectPrefab = nullptr;
    static inline TextCaseTable* cueCases = nullptr;
    // The dust puff, loaded on first use; the characters' dash puffs share it.
    static GameObject* PuffPrefab();

    static RoamingActor* New(VObject* owner, SpriteLayer* layer, int32_t slot, int32_t kind);
    void Init(VObject* creator, SpriteLayer* onLayer, int32_t ownSlot, int32_t ownKind);

    void Spawn(float x, float y, float z, float h);
    void Update();
    void OnSpriteUpdateBody();
    void OnMessage(int32_t messageSlot);
    void OnContact(int32_t spriteIndex);
    void OnContactBody(SpriteContact* contact, int32_t role);
    void ReleaseTarget();
    void Reset();
    void Remove();
    void Respawn();

    // What the actor does when told to stop, to walk, that the results started (B) and that a prop
    // cue named it while it catches (C).
    void Stop();
    void WalkTo(Vector3 point);
    void OnResultsStarted();
    void OnPropCue();

    void set_Speed(float value) { speed = value; }
    float get_Speed() { return speed; }
    void SetFlagB() { flagB = true; }
    void set_Heading(float value) { heading = value; }
    void set_Position(Vector3 value) { position = value; }
    Vector3 get_Position() { return position; }
    int32_t get_Slot() { return slot; }
    int32_t get_Kind() { return kind; }

private:
    void SpawnCatcher(float x, float y, float z, float h);
    void SpawnMarker(float x, float y, float z, float h);
    void StepWalk();
    bool StepCatch();
    void StepCycle();
    void FadeIn();
    bool ClipPlays(const char* clip);
    void SetAlpha(float alpha);
    void SetPanelLock(bool locked);
    void Puff(GameObject* prefab, float lifetime);
    void TurnSprite();
};

void RegisterRoamingActor(const char* image);
}
