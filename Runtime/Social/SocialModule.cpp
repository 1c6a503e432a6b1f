#include "Runtime/Social/SocialModule.h"

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Social/GameCenterBindings.h"

void RegisterSocialModule()
{
    AddInternalCallModule(GetGameCenterInternalCalls());
}
