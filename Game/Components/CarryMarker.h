#pragma once
#include "Game/Characters/Character.h"
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/Transform.h"

// A marker object of a game mode that jumps onto the character touching it: it rides 20 units
// above its holder until another character takes it (at most once every 0.15 s), its holder
// despawns, its time runs out (the expiry callback is told the holder) or the match is reset
// (ReleaseAll). A character carrying a marker wears a CarriedMarkerTag, which also keeps it from
// taking a second one. However it ends, the marker is released and its object destroyed once.
namespace Game
{
// The tag a marker puts on its holder's object; a character wearing one takes no other marker.
struct CarriedMarkerTag : QuorlEngine::MonoBehaviour
{
};

struct CarryMarker;

// The expiry step of one marker: the callback to tell, and the marker it releases.
struct MarkerExpiry : VObject
{
    CharacterEvent* callback;
    CarryMarker* marker;

    void Run();
};

struct CarryMarker : QuorlEngine::MonoBehaviour
{
    using Transform = QuorlEngine::Transform;

    static constexpr float kCooldownSeconds = 0.15f;
    static constexpr float kHeightAboveHolder = 20.0f;

    Transform* selfTransform;
    Vaxo::Ref<CarriedMarkerTag> holderTag;
    Vaxo::Ref<CountdownTimer> cooldownTimer;
    Vaxo::Ref<CountdownTimer> expiryTimer;
    bool active = true;
    Character* holder;
    bool released;

    static inline TimerCallback* ReleaseAll = nullptr;

    void Awake();
    void OnTriggerEnter(QuorlEngine::Collider* other);
    void AttachTo(Transform* target);
    void StartExpiry(CharacterEvent* callback, float seconds);
    void Rearm();
    void OnHolderDespawned(Character* character);
    void Release();
    void OnDestroy();

    static void AddReleaseAll(TimerCallback* callback);
    static void RemoveReleaseAll(TimerCallback* callback);
    static void RaiseReleaseAll();

private:
    TimerCallback* ReleaseHandler();
    CharacterEvent* DespawnHandler();
    void LeaveHolder();
};

void RegisterCarryMarkerClasses(const char* image);
}
