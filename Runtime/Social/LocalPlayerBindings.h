#pragma once
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ScriptingTypes.h"

// The local player's internal calls of QuorlEngine.SocialPlatforms.GameCenter.GameCenterPlatform:
// authentication and the state PopulateLocalUser reads. Until the local GameKit service joins the
// build, they answer as on a device without Game Center: sign-in fails at once, inside the call.
namespace LocalPlayerBindings
{
void Authenticate();
bool Authenticated();
// Empty, never null.
ManagedStringPtr UserName();
ManagedStringPtr UserID();
bool Underage();
// A new 76 x 76 placeholder on each call while nobody is signed in.
ManagedObjectPtr UserImage();

InternalCallModule GetInternalCalls();
}
