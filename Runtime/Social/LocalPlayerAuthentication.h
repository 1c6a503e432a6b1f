#pragma once
#include "Runtime/Objects/ScriptingTypes.h"

// The local player: signing in through GameKit, and the state PopulateLocalUser reads. Without
// GameKit sign-in fails at once, inside the call, and the queries give their defaults.
namespace LocalPlayerAuthentication
{
// Answers at once when GameKit is missing (failure) or the player is signed in already (success);
// else GameKit signs in, showing its sign-in screen when it asks to, and the result is queued.
void StartAuthentication();
bool Authenticated();
// Empty, never null.
ManagedStringPtr UserName();
ManagedStringPtr UserID();
bool Underage();
// The photo once signed in; else a new 76 x 76 placeholder on each call.
ManagedObjectPtr GetLocalPlayerImage();
}
