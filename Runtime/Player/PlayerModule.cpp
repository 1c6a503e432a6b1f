/*
 * Collects the internal-call tables of the player's bindings classes and passes them to the
 * scripting registration in one call. A bindings class added to this module needs an entry in the
 * list for its calls to be registered here.
 */
#include "Runtime/Player/PlayerModule.h"

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Player/Bindings/ApplicationBindings.h"
#include "Runtime/Player/Bindings/FullScreenMovieBindings.h"
#include "Runtime/Player/Bindings/InputBindings.h"
#include "Runtime/Player/Bindings/MotionInputBindings.h"
#include "Runtime/Player/Bindings/TouchScreenKeyboardBindings.h"

void RegisterPlayerModule()
{
    AddInternalCallModules({
        ApplicationBindings::GetInternalCalls(),
        InputBindings::GetInternalCalls(),
        MotionInputBindings::GetInternalCalls(),
        TouchScreenKeyboardBindings::GetInternalCalls(),
        FullScreenMovieBindings::GetInternalCalls(),
    });
}
