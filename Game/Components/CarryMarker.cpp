/*
 * Moves a marker from character to character and tears it down at the end. A touch leads to
 * AttachTo, which swaps the tag, the despawn subscription and the transform parent to the new
 * holder and starts the cooldown that Rearm ends. Holder despawn, expiry and the class-wide
 * ReleaseAll event all end in Release. Awake must come first, since it creates the timers and
 * stores the transform that AttachTo and StartExpiry use.
 */
#include "Game/Components/CarryMarker.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace Game
{
namespace
{
CountdownTimer* NewPausableTimer()
{
    CountdownTimer* timer = CountdownTimer::Create();
    timer->SetPausable(true);
    return timer;
}

void KillTimer(Vaxo::Ref<CountdownTimer>& timer)
{
    if (timer)
        timer->Kill();
    timer = nullptr;
}
}

void MarkerExpiry::Run()
{
    // The callback comes first because Release clears the holder it is given; that holder is null
    // if nobody has taken the marker.
    Vaxo::InvokeDelegate<void>(callback, marker->holder);
    marker->Release();
}

void CarryMarker::Awake()
{
    selfTransform = get_transform();
    cooldownTimer = NewPausableTimer();
    expiryTimer = NewPausableTimer();
    AddReleaseAll(ReleaseHandler());
}

void CarryMarker::OnTriggerEnter(QuorlEngine::Collider* other)
{
    if (active)
        AttachTo(other->get_transform());
}

void CarryMarker::AttachTo(Transform* target)
{
    // The tag check also covers the present holder, whose own tag refuses a second attach after
    // the cooldown.
    if (!active || target->get_gameObject()->GetComponent<CarriedMarkerTag>() != nullptr)
        return;
    active = false;
    // With a cooldown of 0.15 s, another character touching 0.1 s after a take is ignored, and one
    // touching after 0.2 s gets the marker.
    cooldownTimer->StartCountdown(Vaxo::Bind<TimerCallback, &CarryMarker::Rearm>(this), false,
                                  kCooldownSeconds);
    if (holderTag)
        QuorlEngine::Object::Destroy(holderTag.Get());
    holderTag = target->get_gameObject()->AddComponent<CarriedMarkerTag>();
    // The old holder's despawn must no longer release a marker that has moved on.
    if (holder != nullptr)
        holder->remove_Despawned(DespawnHandler());
    // A target that is no character's model is a set-up fault: the link it lacks is the null.
    holder = target->GetComponent<CharacterModelLink>()->character;
    holder->add_Despawned(DespawnHandler());
    selfTransform->SetParent(target);
    selfTransform->set_localPosition(QuorlEngine::Vector3 {0.0f, 1.0f, 0.0f} * kHeightAboveHolder);
}

void CarryMarker::StartExpiry(CharacterEvent* callback, float seconds)
{
    // The step keeps the marker, not the holder, so the callback hears of whoever carries it when
    // the time runs out.
    auto* expiry = Vaxo::New<MarkerExpiry>();
    expiry->callback = callback;
    expiry->marker = this;
    expiryTimer->StartCountdown(Vaxo::Bind<TimerCallback, &MarkerExpiry::Run>(expiry), false, seconds);
}

void CarryMarker::Rearm() { active = true; }

void CarryMarker::OnHolderDespawned(Character* character)
{
    character->remove_Despawned(DespawnHandler());
    Release();
}

// Can run more than once: timers, tag and holder are cleared after use, and released guards the
// destruction.
void CarryMarker::Release()
{
    KillTimer(cooldownTimer);
    KillTimer(expiryTimer);
    if (holderTag)
        QuorlEngine::Object::Destroy(holderTag.Get());
    holderTag = nullptr;
    LeaveHolder();
    selfTransform = nullptr;
    active = false;
    if (!released)
    {
        released = true;
        QuorlEngine::Object::Destroy(get_gameObject());
    }
}

void CarryMarker::OnDestroy()
{
    RemoveReleaseAll(ReleaseHandler());
    // Set before the call, so Release clears up without destroying an object that is already
    // going.
    released = true;
    Release();
}

void CarryMarker::AddReleaseAll(TimerCallback* callback) { QuorlEngine::AddEventHandler(ReleaseAll, callback); }
void CarryMarker::RemoveReleaseAll(TimerCallback* callback) { QuorlEngine::RemoveEventHandler(ReleaseAll, callback); }
void CarryMarker::RaiseReleaseAll() { QuorlEngine::RaiseEvent(ReleaseAll); }

// Adding and removing both get the delegate here, so they name the same target and method.
TimerCallback* CarryMarker::ReleaseHandler()
{
    return Vaxo::Bind<TimerCallback, &CarryMarker::Release>(this);
}

CharacterEvent* CarryMarker::DespawnHandler()
{
    return Vaxo::Bind<CharacterEvent, &CarryMarker::OnHolderDespawned>(this);
}

void CarryMarker::LeaveHolder()
{
    if (holder != nullptr)
        holder->remove_Despawned(DespawnHandler());
    holder = nullptr;
}

void RegisterCarryMarkerClasses(const char* image)
{
    Vaxo::Class<CarriedMarkerTag, QuorlEngine::MonoBehaviour>(image, "Game", "CarriedMarkerTag");
    Vaxo::Class<MarkerExpiry>(image, "Game", "MarkerExpiry")
        VAXO_FIELDS(MarkerExpiry, callback, marker)
        .Method<&MarkerExpiry::Run>("Run");
    using M = CarryMarker;
    Vaxo::Class<M, QuorlEngine::MonoBehaviour>(image, "Game", "CarryMarker")
        VAXO_FIELDS(M, selfTransform, holderTag, cooldownTimer, expiryTimer, active, holder, released)
        .StaticField<&M::ReleaseAll>("ReleaseAll")
        VAXO_METHODS(M, AttachTo, StartExpiry, Rearm, OnHolderDespawned, Release, AddReleaseAll, RemoveReleaseAll)
        VAXO_METHODS(M, RaiseReleaseAll);
}
}
