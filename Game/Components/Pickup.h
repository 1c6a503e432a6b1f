#pragma once
#include <cstdint>

#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace QuorlEngine
{
struct Collider;
struct GameObject;
}

// A pickup of the power-up mode: a prefab with a trigger collider on the pickup layer whose kind
// decides what the character that runs into it gets: 0 grows it, 1 shrinks it, 2 is a score event
// (the world object's punch and the character's celebration), 3 a companion. Anything that is not
// a character passes through. A new kind-2 pickup turns every older kind-2 pickup into a random
// one of the other three, and one class-wide call clears every pickup.
namespace Game
{
struct Character;

using PickupKindEvent = VAction<int32_t>;

struct Pickup : QuorlEngine::MonoBehaviour
{
    static constexpr int32_t kGrow = 0;
    static constexpr int32_t kShrink = 1;
    static constexpr int32_t kScore = 2;
    static constexpr int32_t kCompanion = 3;
    static constexpr float kSoundVolume = 1.5f;
    static constexpr float kCompanionSeconds = 7.0f;
    static constexpr float kCompanionRise = 2.0f;

    int32_t kind;

    static inline QuorlEngine::AudioClip* pickupSound = nullptr;
    static inline TimerCallback* ClearRequested = nullptr;
    static inline PickupKindEvent* PickupAppeared = nullptr;
    // Told the companion's last holder when its time is up; made by the first companion pickup.
    static inline VAction<Character*>* companionCallback = nullptr;

    void Start();
    void OnDisable();
    void OnTriggerEnter(QuorlEngine::Collider* other);
    void Despawn();
    void OnPickupAppeared(int32_t appeared);
    static void ClearAll();
    static void PlayFeedback(Character* taker);
    static void OnCompanionExpired(Character* holder);
    static void add_ClearRequested(TimerCallback* callback);
    static void remove_ClearRequested(TimerCallback* callback);
    static void add_PickupAppeared(PickupKindEvent* callback);
    static void remove_PickupAppeared(PickupKindEvent* callback);

private:
    void TraceTake(Character* taker);
    void GiveTo(Character* taker);
    static void GiveCompanion(QuorlEngine::GameObject* model);
    void ReplaceByAnother();
    TimerCallback* DespawnHandler();
    PickupKindEvent* AppearedHandler();
};

// The fields the game's bundle stores for this script, in their stored order: the registration
// declares them from this list and the stored-field test reads it, so their order, part of the
// stored format, stands in this one place.
#define PICKUP_STORED_FIELDS(run) run(::Game::Pickup, kind)

void RegisterPickupClass(const char* image);
}
