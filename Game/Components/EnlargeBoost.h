#pragma once
#include "Game/Core/ICharacter.h"
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The enlarge boost a character carries for ten seconds after its pickup: its third music layer
// is the one heard while it holds the focus, and when the time is up, every boost is called off
// at once, or the component is disabled or destroyed, the boost ends exactly once: the first layer
// comes back and the component removes itself. Enabling it subscribes to the class-wide release;
// disabling it (destroying it does) unsubscribes and ends the boost.
namespace Game
{
struct EnlargeBoost;

// How a boost ends: set once, cleared by the end so that it runs once.
struct BoostRelease : VDelegate
{
    using Signature = void(EnlargeBoost*);
};

struct EnlargeBoost : QuorlEngine::MonoBehaviour
{
    static constexpr float kBoostSeconds = 10.0f;
    static constexpr int32_t kBigLevel = 1;

    // An arena character also grows by one size level with a spark at the start and the end.
    ICharacter* character;
    Vaxo::Ref<CountdownTimer> timer;
    BoostRelease* onRelease;

    static inline QuorlEngine::AudioClip* boostClip = nullptr;
    static inline TimerCallback* ReleaseAllBoosts = nullptr;

    void Init();
    static void add_ReleaseAllBoosts(TimerCallback* callback);
    static void remove_ReleaseAllBoosts(TimerCallback* callback);
    // Calls off every boost; nothing without subscribers.
    static void RaiseReleaseAllBoosts();

    void Attach(ICharacter* boosted);
    void InvokeRelease();
    void Expire();
    static void Release(EnlargeBoost* boost);

    void OnEnable();
    void OnDisable();

private:
    TimerCallback* ReleaseHandler();
};

void RegisterEnlargeBoostClass(const char* image);
}
