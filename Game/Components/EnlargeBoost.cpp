/*
 * Makes a character big for a set time and undoes it through one route. Attach sets the size,
 * sound and audio layers and starts a timer; the timer, the class-wide ReleaseAllBoosts event and
 * the disabling of the component meet in InvokeRelease, which calls Release through onRelease.
 * Release clears that delegate, so a later InvokeRelease does nothing. OnEnable subscribes to the
 * event and OnDisable unsubscribes.
 */
#include "Game/Components/EnlargeBoost.h"

#include "Game/Characters/Character.h"
#include "Game/Components/ShrinkPowerUp.h"
#include "Game/Components/SizeLayers.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/ResourceRegistry.h"
#include "Game/Core/GameState.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/GameObject.h"

namespace Game
{
namespace
{
// The boosted player as a character of the arena; null for a player of another kind, whose size
// is its own.
Character* CharacterOf(ICharacter* player)
{
    return static_cast<Character*>(Vaxo::IsInstance(reinterpret_cast<VObject*>(player), VClassOf<Character>::Get()));
}
}

// Release is bound without a target, so the boost to end arrives as its argument.
void EnlargeBoost::Init() { onRelease = Vaxo::Bind<BoostRelease, &EnlargeBoost::Release>(nullptr); }

void EnlargeBoost::add_ReleaseAllBoosts(TimerCallback* callback)
{
    ReleaseAllBoosts = static_cast<TimerCallback*>(Vaxo::CombineDelegates(ReleaseAllBoosts, callback));
}

void EnlargeBoost::remove_ReleaseAllBoosts(TimerCallback* callback)
{
    ReleaseAllBoosts = static_cast<TimerCallback*>(Vaxo::RemoveDelegate(ReleaseAllBoosts, callback));
}

void EnlargeBoost::RaiseReleaseAllBoosts()
{
    if (ReleaseAllBoosts != nullptr)
        Vaxo::InvokeDelegate<void>(ReleaseAllBoosts);
}

void EnlargeBoost::Attach(ICharacter* boosted)
{
    character = boosted;
    // A player that is no Character keeps its size but still gets the sound, the layers and the
    // timer.
    if (Character* grown = CharacterOf(boosted))
    {
        grown->SpawnHitSpark();
        grown->set_SizeLevel(kBigLevel);
    }
    if (!QuorlEngine::Object::op_Implicit(boostClip))
        boostClip = ResourceRegistry::boostClip;
    GameAudio::PlayClip(boostClip, 1.0f);
    SizeLayers::Hear(boosted->GetPlayerIndex(), Vaxo::Static<&GameAudio::playerChannelsC>());
    // Running out takes the same path as ReleaseAllBoosts, so the layers are restored as well as
    // the size.
    timer = CountdownTimer::After(ReleaseHandler(), kBoostSeconds);
}

void EnlargeBoost::InvokeRelease()
{
    // Null once Release has run, which keeps the OnDisable that follows the destruction from
    // undoing the boost twice.
    if (onRelease != nullptr)
        Vaxo::InvokeDelegate<void>(onRelease, this);
}

// Resets the size without touching spark or layers and leaves onRelease set, so the OnDisable that
// follows still runs Release.
void EnlargeBoost::Expire()
{
    if (Character* grown = CharacterOf(character))
        grown->set_SizeLevel(0);
    timer = nullptr;
    QuorlEngine::Object::Destroy(this);
}

void EnlargeBoost::Release(EnlargeBoost* boost)
{
    Character* grown = CharacterOf(boost->character);
    if (grown != nullptr)
        grown->SpawnHitSpark();
    if (boost->timer)
        boost->timer->Kill();
    boost->timer = nullptr;
    if (grown != nullptr)
        grown->set_SizeLevel(0);
    // A boost never attached has no character whose size and layers it changed.
    if (boost->character != nullptr)
        SizeLayers::Hear(boost->character->GetPlayerIndex(), Vaxo::Static<&GameAudio::playerChannelsA>());
    boost->onRelease = nullptr;
    QuorlEngine::Object::Destroy(boost);
}

// A shrink on the same model ends before the boost begins, so its end does not undo the growth.
void EnlargeBoost::OnEnable()
{
    if (ShrinkPowerUp* shrink = get_gameObject()->GetComponent<ShrinkPowerUp>(); QuorlEngine::Object::op_Implicit(shrink))
        shrink->NotifyFinished();
    add_ReleaseAllBoosts(ReleaseHandler());
}

void EnlargeBoost::OnDisable()
{
    // Disabling the component ends the boost for good, as the release below destroys it.
    remove_ReleaseAllBoosts(ReleaseHandler());
    InvokeRelease();
}

TimerCallback* EnlargeBoost::ReleaseHandler()
{
    return Vaxo::Bind<TimerCallback, &EnlargeBoost::InvokeRelease>(this);
}

void RegisterEnlargeBoostClass(const char* image)
{
    using T = EnlargeBoost;
    Vaxo::Delegate<BoostRelease>(image, "Game", "BoostRelease");
    // Init serves as the constructor, so onRelease is set before Attach or OnDisable can need it.
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, "Game", "EnlargeBoost")
        VAXO_FIELDS(T, character, timer, onRelease)
        VAXO_STATIC_FIELDS(T, boostClip, ReleaseAllBoosts)
        .Constructor<&T::Init>()
        VAXO_METHODS(T, add_ReleaseAllBoosts, remove_ReleaseAllBoosts, RaiseReleaseAllBoosts, Attach, InvokeRelease)
        VAXO_METHODS(T, Expire, Release);
}
}
