#include "Runtime/Player/PlayerModule.h"

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Player/ApplicationBindings.h"
#include "Runtime/Player/FullScreenMovieBindings.h"
#include "Runtime/Player/InputBindings.h"
#include "Runtime/Player/MotionInputBindings.h"
#include "Runtime/Player/TouchScreenKeyboardBindings.h"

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
