/*
 * Runs a timed size reduction on a character and undoes it by one of two routes. Begin applies the
 * size, sound and music layer and starts the countdown, whose callback leads to End. Cancel,
 * subscribed to the class-wide event in OnEnable, is the route without effects. Both routes clear
 * the finished delegate before destroying the component, because OnDestroy invokes whatever is
 * still stored there.
 */
#include "Game/Components/ShrinkPowerUp.h"

#include "Game/Characters/Character.h"
#include "Game/Components/EnlargeBoost.h"
#include "Game/Components/SizeLayers.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/ResourceRegistry.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace Game
{
// End is static, so the delegate is bound without a target and receives the shrink as its
// argument.
void ShrinkPowerUp::Init() { finished = Vaxo::Bind<ShrinkFinished, &ShrinkPowerUp::End>(nullptr); }

void ShrinkPowerUp::Begin(Character* shrunk)
{
    model = shrunk;
    model->SpawnHitSpark();
    model->set_SizeLevel(kSmallLevel);
    if (!QuorlEngine::Object::op_Implicit(shrinkClip))
        shrinkClip = ResourceRegistry::shrinkClip;
    GameAudio::PlayClip(shrinkClip, 1.0f);
    // For slot 2 with the focus on player 0, this silences slot 2 in banks A and C and leaves bank
    // B's volume alone.
    SizeLayers::Hear(model->GetPlayerIndex(), Vaxo::Static<&GameAudio::playerChannelsB>());
    timer = CountdownTimer::After(Vaxo::Bind<TimerCallback, &ShrinkPowerUp::TimeUp>(this), kShrinkSeconds);
    timer->SetPausable(true);
}

void ShrinkPowerUp::End(ShrinkPowerUp* shrink)
{
    // The model is still null if the component goes away before Begin, and then there is nothing
    // to restore.
    if (!QuorlEngine::Object::op_Implicit(shrink) || shrink->model == nullptr)
        return;
    Character* shrunk = shrink->model;
    shrunk->SpawnHitSpark();
    if (shrink->timer)
        shrink->timer->Kill();
    shrink->timer = nullptr;
    shrunk->set_SizeLevel(0);
    SizeLayers::Hear(shrunk->GetPlayerIndex(), Vaxo::Static<&GameAudio::playerChannelsA>());
    shrink->finished = nullptr;
    QuorlEngine::Object::Destroy(shrink);
}

void ShrinkPowerUp::TimeUp() { End(this); }

void ShrinkPowerUp::Cancel()
{
    // The subscription starts in OnEnable, so a cancel can arrive before Begin has set the model.
    if (model != nullptr)
        model->set_SizeLevel(0);
    // The countdown goes with the shrink: left running it would end a shrink that is gone.
    if (timer)
        timer->Kill();
    timer = nullptr;
    finished = nullptr;
    QuorlEngine::Object::Destroy(this);
}

void ShrinkPowerUp::NotifyFinished()
{
    if (finished != nullptr)
        Vaxo::InvokeDelegate<void>(finished, this);
}

// Runs as the component is added, before its begin: a grow boost finished after the shrink began
// would put the size back to normal for the whole shrink.
void ShrinkPowerUp::OnEnable()
{
    if (EnlargeBoost* grow = get_gameObject()->GetComponent<EnlargeBoost>(); QuorlEngine::Object::op_Implicit(grow))
        grow->InvokeRelease();
    // Removing first keeps a repeated enable from subscribing twice.
    RemoveAllEnd(CancelHandler());
    AddAllEnd(CancelHandler());
}

void ShrinkPowerUp::OnDestroy()
{
    RemoveAllEnd(CancelHandler());
    // If the component is destroyed before its time is up, finished is still set and End restores
    // the size and layers.
    NotifyFinished();
}

void ShrinkPowerUp::AddAllEnd(TimerCallback* callback) { QuorlEngine::AddEventHandler(AllShrinksEnd, callback); }

void ShrinkPowerUp::RemoveAllEnd(TimerCallback* callback) { QuorlEngine::RemoveEventHandler(AllShrinksEnd, callback); }

void ShrinkPowerUp::EndAll() { QuorlEngine::RaiseEvent(AllShrinksEnd); }

TimerCallback* ShrinkPowerUp::CancelHandler()
{
    return Vaxo::Bind<TimerCallback, &ShrinkPowerUp::Cancel>(this);
}

void RegisterShrinkPowerUpClass(const char* image)
{
    using T = ShrinkPowerUp;
    Vaxo::Delegate<ShrinkFinished>(image, "Game", "ShrinkFinished");
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, "Game", "ShrinkPowerUp")
        VAXO_FIELDS(T, model, timer, finished)
        VAXO_STATIC_FIELDS(T, shrinkClip, AllShrinksEnd)
        .Constructor<&T::Init>()
        VAXO_METHODS(T, Begin, End, TimeUp, Cancel, NotifyFinished, AddAllEnd, RemoveAllEnd, EndAll);
}
}
