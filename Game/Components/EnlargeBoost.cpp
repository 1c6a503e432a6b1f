#include "Game/Components/EnlargeBoost.h"

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"

namespace Game
{
namespace
{
using QuorlEngine::AudioSource;

AudioSource* BoostLayer(VArrayOf<AudioSource*>* bank, int32_t slot) { return Vaxo::ArrayAt<AudioSource*>(bank, slot); }
}

void EnlargeBoost::Init() { onRelease = static_cast<BoostRelease*>(Vaxo::Bind<&EnlargeBoost::Release>(VClassOf<BoostRelease>::Get(), nullptr)); }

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
    const int32_t slot = boosted->GetPlayerIndex();
    GameAudio::PlayClip(boostClip, 1.0f);
    GameAudio::SetVolume(BoostLayer(GameAudio::playerChannelsA, slot), 0.0f);
    GameAudio::SetVolume(BoostLayer(GameAudio::playerChannelsB, slot), 0.0f);
    if (slot == GameState::focusPlayer)
        GameAudio::SetVolume(BoostLayer(GameAudio::playerChannelsC, slot), 1.0f);
    timer = CountdownTimer::After(ReleaseHandler(), kBoostSeconds);
}

void EnlargeBoost::InvokeRelease()
{
    if (onRelease != nullptr)
        Vaxo::InvokeDelegate<void>(onRelease, this);
}

void EnlargeBoost::Expire()
{
    timer = nullptr;
    QuorlEngine::Object::Destroy(this);
}

void EnlargeBoost::Release(EnlargeBoost* boost)
{
    if (boost->timer)
        boost->timer->Kill();
    boost->timer = nullptr;
    // A boost never attached has no character whose size and layers it changed.
    if (ICharacter* boosted = boost->character)
    {
        const int32_t slot = boosted->GetPlayerIndex();
        GameAudio::SetVolume(BoostLayer(GameAudio::playerChannelsB, slot), 0.0f);
        GameAudio::SetVolume(BoostLayer(GameAudio::playerChannelsC, slot), 0.0f);
        if (slot == GameState::focusPlayer)
            GameAudio::SetVolume(BoostLayer(GameAudio::playerChannelsA, slot), 1.0f);
    }
    boost->onRelease = nullptr;
    QuorlEngine::Object::Destroy(boost);
}

// A shrink power-up on the same object is released here first once that class exists.
void EnlargeBoost::OnEnable() { add_ReleaseAllBoosts(ReleaseHandler()); }

void EnlargeBoost::OnDisable()
{
    remove_ReleaseAllBoosts(ReleaseHandler());
    InvokeRelease();
}

TimerCallback* EnlargeBoost::ReleaseHandler()
{
    return static_cast<TimerCallback*>(Vaxo::Bind<&EnlargeBoost::InvokeRelease>(VClassOf<TimerCallback>::Get(), this));
}

void RegisterEnlargeBoostClass(const char* image)
{
    using T = EnlargeBoost;
    Vaxo::Delegate<BoostRelease>(image, "Game", "BoostRelease");
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, "Game", "EnlargeBoost")
        .Field<&T::character>("character")
        .Field<&T::timer>("timer")
        .Field<&T::onRelease>("onRelease")
        .StaticField<&T::boostClip>("boostClip")
        .StaticField<&T::ReleaseAllBoosts>("ReleaseAllBoosts")
        .Constructor<&T::Init>()
        .Method<&T::add_ReleaseAllBoosts>("add_ReleaseAllBoosts")
        .Method<&T::remove_ReleaseAllBoosts>("remove_ReleaseAllBoosts")
        .Method<&T::RaiseReleaseAllBoosts>("RaiseReleaseAllBoosts")
        .Method<&T::Attach>("Attach")
        .Method<&T::InvokeRelease>("InvokeRelease")
        .Method<&T::Expire>("Expire")
        .Method<&T::Release>("Release");
}
}
