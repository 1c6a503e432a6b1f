/*
 * Records platform callbacks as one byte each and turns the raised bytes into calls during the
 * dispatch. The raisers write the byte and hand their argument back, so the objects behind the
 * events are not kept. The dispatch walks the flags in enum order: script events go through a
 * table of static methods, the pending request through an installed function pointer, and pause
 * and resume through a message to the game objects. The bytes and the pointer are plain statics
 * without a lock.
 */
#include "Runtime/Player/Loop/DeferredScriptCallbacks.h"

#include <cstdint>

#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"

namespace
{
// Dispatch order.
enum DeferredFlag
{
    kDisplaysChanged,
    kBannerClicked,
    kBannerLoaded,
    kBannerFailed,
    kInterstitialLoaded,
    kInterstitialViewed,
    // Has the value 6 and shares it with kPendingRequest, so flags 0 to 5 double as indexes into
    // kScriptEvents. A new script event needs a table entry at the same position.
    kScriptEventCount,
    kPendingRequest = kScriptEventCount,
    kApplicationPaused,
    kApplicationResumed,
    kDeferredFlagCount,
};

// The static script methods the script events call, in flag order.
constexpr ScriptMethodRef ScriptingClassTable::*kScriptEvents[kScriptEventCount] = {
    &ScriptingClassTable::display_FireDisplaysUpdated,
    &ScriptingClassTable::adBannerView_FireBannerWasClicked,
    &ScriptingClassTable::adBannerView_FireBannerWasLoaded,
    &ScriptingClassTable::adBannerView_FireBannerFailedToLoad,
    &ScriptingClassTable::adInterstitialAd_FireInterstitialWasLoaded,
    &ScriptingClassTable::adInterstitialAd_FireInterstitialWasViewed,
};

uint8_t s_Flags[kDeferredFlagCount] = {};
PendingRequestCompletion s_PendingRequestCompletion = nullptr;

template<class T>
T* Raise(DeferredFlag flag, T* argument)
{
    s_Flags[flag] = 1;
    return argument;
}

// Runs the work when the flag is raised, then lowers it.
template<class Work>
void DispatchFlag(int flag, Work work)
{
    if (s_Flags[flag] == 0)
        return;
    work();
    s_Flags[flag] = 0;
}

// Without a running scripting runtime there is no script to tell.
void InvokeScriptEvent(int flag)
{
    // The caller lowers the flag even after this early return, so an event from before the runtime
    // started is dropped, not kept.
    if (!Vaxo::IsRuntimeStarted())
        return;
    const ScriptMethodRef method = ScriptingClassTable::Get().*kScriptEvents[flag];
    if (method)
        ScriptingInvocationNoArgs(method).Invoke();
}

void SendApplicationPause(bool paused)
{
    MessageData data = MessageData::ForBool(paused);
    GetPlayerSceneMessageService().SendMessageToEveryActiveGameObject(kOnApplicationPause, &data);
}
}

DisplayManager* RaiseDisplaysChanged(DisplayManager* displayManager) { return Raise(kDisplaysChanged, displayManager); }
ADBannerView* RaiseBannerClicked(ADBannerView* banner) { return Raise(kBannerClicked, banner); }
ADBannerView* RaiseBannerLoaded(ADBannerView* banner) { return Raise(kBannerLoaded, banner); }
ADBannerView* RaiseBannerFailed(ADBannerView* banner) { return Raise(kBannerFailed, banner); }
ADInterstitialAd* RaiseInterstitialLoaded(ADInterstitialAd* interstitial) { return Raise(kInterstitialLoaded, interstitial); }
ADInterstitialAd* RaiseInterstitialViewed(ADInterstitialAd* interstitial) { return Raise(kInterstitialViewed, interstitial); }
void RaisePendingRequest() { s_Flags[kPendingRequest] = 1; }
void RaiseApplicationPaused() { s_Flags[kApplicationPaused] = 1; }
void RaiseApplicationResumed() { s_Flags[kApplicationResumed] = 1; }

void SetPendingRequestCompletion(PendingRequestCompletion completion)
{
    s_PendingRequestCompletion = completion;
}

void DispatchDeferredScriptCallbacks()
{
    // A flag raised for a later position while this loop runs is still seen in the same pass,
    // because each byte is read only when its turn comes.
    for (int flag = 0; flag < kScriptEventCount; ++flag)
        DispatchFlag(flag, [flag] { InvokeScriptEvent(flag); });
    DispatchFlag(kPendingRequest, [] {
        if (s_PendingRequestCompletion != nullptr)
            s_PendingRequestCompletion();
    });
    // If pause and resume were both raised since the last dispatch, scripts get true and then
    // false in one frame.
    DispatchFlag(kApplicationPaused, [] { SendApplicationPause(true); });
    DispatchFlag(kApplicationResumed, [] { SendApplicationPause(false); });
}
