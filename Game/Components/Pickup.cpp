/*
 * Lets a character take a pickup and applies what its kind stands for. A trigger contact is traced
 * to a character, the effect goes to that character's model or to the world object, then sound and
 * voice play and the pickup is destroyed. Two class-wide events tie the pickups together: one
 * clears them, the other announces a new one so that an older score pickup can give way. Start
 * subscribes to both and OnDisable must undo it, since the events are static and outlive the
 * pickup.
 */
#include "Game/Components/Pickup.h"

#include <cstdio>
#include <string>

#include "Game/Characters/Character.h"
#include "Game/Components/CarryMarker.h"
#include "Game/Components/EnlargeBoost.h"
#include "Game/Components/ShrinkPowerUp.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Util/MathUtil.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/StaticScriptEvent.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
// The kinds a replaced score pickup may turn into.
constexpr int32_t kReplacementKinds[] = {Pickup::kGrow, Pickup::kShrink, Pickup::kCompanion};

// PickupSpawner builds its paths the same way, prefix and then the kind's number, so the two must
// change together.
VString* PrefabPath(int32_t kind) { return Vaxo::NewStringUtf8((Content::Flow::kPickupPrefix + std::to_string(kind)).c_str()); }

// The character whose model carries the collider; null for anything else.
Character* CharacterOf(QuorlEngine::Collider* collider)
{
    if (!QuorlEngine::Object::op_Implicit(collider))
        return nullptr;
    // The link is looked up on the collider's own object; a collider without one yields null, and
    // the pickup stays.
    CharacterModelLink* link = collider->GetComponent<CharacterModelLink>();
    return QuorlEngine::Object::op_Implicit(link) ? link->character : nullptr;
}

// Ends a running power-up of the kind on the model, then starts a new one on it.
template<class PowerUp, class Finish, class Start>
void Restart(QuorlEngine::GameObject* model, Finish finish, Start start)
{
    // The old power-up ends before the new one is added: an end that ran later would bring back
    // the normal state, such as the first music layer, under the new one.
    if (PowerUp* running = model->GetComponent<PowerUp>(); QuorlEngine::Object::op_Implicit(running))
        finish(running);
    start(model->AddComponent<PowerUp>());
}
}

void Pickup::Start()
{
    if (!QuorlEngine::Object::op_Implicit(pickupSound))
        pickupSound = QuorlEngine::CheckedCast<QuorlEngine::AudioClip>(QuorlEngine::Resources::Load(Vaxo::NewStringUtf8(Content::Flow::kPickupClip)));
    // Raised before this pickup subscribes, so it does not hear itself.
    QuorlEngine::RaiseEvent(PickupAppeared, kind);
    // Removing first means a handler that is already there is replaced and not doubled, so one
    // event does not reach this pickup twice.
    remove_ClearRequested(DespawnHandler());
    add_ClearRequested(DespawnHandler());
    remove_PickupAppeared(AppearedHandler());
    add_PickupAppeared(AppearedHandler());
}

void Pickup::OnDisable()
{
    remove_ClearRequested(DespawnHandler());
    remove_PickupAppeared(AppearedHandler());
}

void Pickup::OnTriggerEnter(QuorlEngine::Collider* other)
{
    Character* taker = CharacterOf(other);
    if (taker == nullptr)
        return;
    TraceTake(taker);
    GiveTo(taker);
    PlayFeedback(taker);
    QuorlEngine::Object::Destroy(get_gameObject());
}

// With the bus trace on, one line per take, before the effect's own lines, for the sessions.
void Pickup::TraceTake(Character* taker)
{
    if (!MessageDispatcher::traceDeliveries)
        return;
    char line[48];
    std::snprintf(line, sizeof(line), "pickup taken kind=%d player=%d", kind, taker->GetPlayerIndex());
    QuorlEngine::Debug::Log(Vaxo::NewStringUtf8(line));
}

// A kind outside the four gives nothing, yet the caller still plays the feedback and destroys the
// pickup.
void Pickup::GiveTo(Character* taker)
{
    QuorlEngine::GameObject* model = taker->get_Model();
    switch (kind)
    {
        case kGrow:
            Restart<EnlargeBoost>(model, [](EnlargeBoost* old) { old->InvokeRelease(); },
                                  [taker](EnlargeBoost* boost) { boost->Attach(Vaxo::AsInterface<ICharacter>(taker)); });
            break;
        case kShrink:
            Restart<ShrinkPowerUp>(model, [](ShrinkPowerUp* old) { old->NotifyFinished(); }, [taker](ShrinkPowerUp* shrink) { shrink->Begin(taker); });
            break;
        case kScore:
            WorldObject::CreditTake(taker->GetPlayerIndex());
            break;
        case kCompanion: GiveCompanion(model); break;
        default: break;
    }
}

// The companion rides on its carry marker, 20 units above the model, for its lifetime or until
// someone takes it over; a model that already carries one gets no second.
void Pickup::GiveCompanion(QuorlEngine::GameObject* model)
{
    if (QuorlEngine::Object::op_Implicit(model->GetComponent<CarriedMarkerTag>()))
        return;
    QuorlEngine::Object* prefab = QuorlEngine::Resources::Load(Vaxo::NewStringUtf8(Content::Flow::kPickupCompanion));
    // Without the prefab the character gets no companion, but the pickup is used up all the same.
    if (!QuorlEngine::Object::op_Implicit(prefab))
        return;
    QuorlEngine::Transform* holder = model->get_transform();
    // A model at height 0.5 gets its companion at 2.5, turned as the prefab is and not as the
    // model.
    auto* companion = QuorlEngine::CheckedCast<QuorlEngine::GameObject>(QuorlEngine::Object::Instantiate(
        prefab, holder->get_position() + QuorlEngine::Vector3::get_up() * kCompanionRise, QuorlEngine::CheckedCast<QuorlEngine::GameObject>(prefab)->get_transform()->get_rotation()));
    // The handler is static, so it is bound without a target, and one delegate serves all
    // companions.
    if (companionCallback == nullptr)
        companionCallback = Vaxo::Bind<CharacterEvent, &Pickup::OnCompanionExpired>(nullptr);
    CarryMarker* marker = companion->GetComponent<CarryMarker>();
    marker->StartExpiry(companionCallback, kCompanionSeconds);
    marker->AttachTo(holder);
}

void Pickup::OnCompanionExpired(Character* holder)
{
    // Nothing but the trace happens here; an expiry without a holder is skipped because the line
    // needs a player number.
    if (MessageDispatcher::traceDeliveries && holder != nullptr)
        QuorlEngine::Debug::Log(Vaxo::Format(GameText<CompanionExpiredFormatText>(), holder->GetPlayerIndex()));
}

void Pickup::Despawn() { QuorlEngine::Object::Destroy(get_gameObject()); }

void Pickup::OnPickupAppeared(int32_t appeared)
{
    // Both must be kind 2: a score pickup stays when a kind 0 appears, and a kind 0 pickup ignores
    // another kind 0.
    if (appeared == kind && kind == kScore)
        ReplaceByAnother();
}

// The replacement announces its own kind when it starts, and since kind 2 is not among the
// candidates, it cannot set off another replacement.
void Pickup::ReplaceByAnother()
{
    VArrayOf<VObject*>* paths = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(std::size(kReplacementKinds)));
    for (int32_t i = 0; i < paths->length; ++i)
        Vaxo::ArrayAt<VObject*>(paths, i) = reinterpret_cast<VObject*>(PrefabPath(kReplacementKinds[i]));
    MathUtil::Shuffle(paths);
    // The elements were stored as strings above, so casting the first one back is valid; the
    // shuffle before it makes the choice random.
    QuorlEngine::Object* replacement = QuorlEngine::Resources::Load(reinterpret_cast<VString*>(Vaxo::ArrayAt<VObject*>(paths, 0)));
    if (QuorlEngine::Object::op_Implicit(replacement))
    {
        QuorlEngine::Transform* here = get_transform();
        QuorlEngine::Object::Instantiate(replacement, here->get_position(), here->get_rotation());
    }
    // Outside the check on purpose of order: the older score pickup goes away even if no
    // replacement could be loaded.
    QuorlEngine::Object::Destroy(get_gameObject());
}

// Reaches the pickups that have started and were not disabled since; each destroys its own object
// in Despawn.
void Pickup::ClearAll() { QuorlEngine::RaiseEvent(ClearRequested); }

void Pickup::PlayFeedback(Character* taker)
{
    GameAudio::PlayClip(pickupSound, kSoundVolume);
    taker->PlayVoice();
}

void Pickup::add_ClearRequested(TimerCallback* callback) { QuorlEngine::AddEventHandler(ClearRequested, callback); }

void Pickup::remove_ClearRequested(TimerCallback* callback) { QuorlEngine::RemoveEventHandler(ClearRequested, callback); }

void Pickup::add_PickupAppeared(PickupKindEvent* callback) { QuorlEngine::AddEventHandler(PickupAppeared, callback); }

void Pickup::remove_PickupAppeared(PickupKindEvent* callback) { QuorlEngine::RemoveEventHandler(PickupAppeared, callback); }

// Bound to this instance, so a pickup adds and removes its own handler and leaves those of the
// others alone.
TimerCallback* Pickup::DespawnHandler() { return Vaxo::Bind<TimerCallback, &Pickup::Despawn>(this); }

PickupKindEvent* Pickup::AppearedHandler()
{
    return Vaxo::Bind<PickupKindEvent, &Pickup::OnPickupAppeared>(this);
}

void RegisterPickupClass(const char* image)
{
    using T = Pickup;
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, Content::Scripts::kNamespace, Content::FlowScripts::kPickup)
        PICKUP_STORED_FIELDS(VAXO_FIELDS)
        VAXO_STATIC_FIELDS(T, pickupSound, ClearRequested, PickupAppeared, companionCallback)
        VAXO_METHODS(T, Despawn, OnPickupAppeared, ClearAll, PlayFeedback, OnCompanionExpired, add_ClearRequested)
        VAXO_METHODS(T, remove_ClearRequested, add_PickupAppeared, remove_PickupAppeared);
}
}
