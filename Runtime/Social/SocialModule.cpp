#include "Runtime/Social/SocialModule.h"

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Social/GameCenterBindings.h"
#include "Runtime/Social/GameCenterCallbacks.h"
#include "Runtime/Social/GameKitCompletions.h"

namespace
{
// GameKit's finished requests first, then one queued entry for the scripts: data always arrives
// before its notification, and the scripts' callbacks run on the main thread.
void RunSocialEndOfFrame()
{
    RunGameKitCompletions();
    ProcessQueuedGameCenterCallback();
}
}

void RegisterSocialModule()
{
    AddInternalCallModule(GetGameCenterInternalCalls());
    GetPlayerLoopCallbacks().SocialEndOfFrame = &RunSocialEndOfFrame;
}
