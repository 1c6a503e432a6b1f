#pragma once
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The shrink power-up a character carries for ten seconds of unpaused play after its pickup: the
// character drops one size level, and its small music layer is the one heard while it holds the
// focus. When the time is up the size and the layers come back and the component removes itself.
// Being added finishes a grow boost on the same model first (the size change of the one would
// otherwise undo the other's); the class-wide end cancels every running shrink at once, without
// the end's effect and without touching the layers.
namespace Game
{
struct Character;
struct ShrinkPowerUp;

// What a shrink runs when it goes away: its end, unless the end already ran or it was cancelled.
struct ShrinkFinished : VDelegate
{
    using Signature = void(ShrinkPowerUp*);
};

struct ShrinkPowerUp : QuorlEngine::MonoBehaviour
{
    static constexpr float kShrinkSeconds = 10.0f;
    static constexpr int32_t kSmallLevel = -1;

    Character* model;
    Vaxo::Ref<CountdownTimer> timer;
    ShrinkFinished* finished;

    static inline QuorlEngine::AudioClip* shrinkClip = nullptr;
    static inline TimerCallback* AllShrinksEnd = nullptr;

    void Init();
    void Begin(Character* shrunk);
    static void End(ShrinkPowerUp* shrink);
    // The countdown's callback.
    void TimeUp();
    void Cancel();
    void NotifyFinished();
    void OnEnable();
    void OnDestroy();
    static void AddAllEnd(TimerCallback* callback);
    static void RemoveAllEnd(TimerCallback* callback);
    static void EndAll();

private:
    TimerCallback* CancelHandler();
};

void RegisterShrinkPowerUpClass(const char* image);
}
