#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native body of QuorlEngine.Handheld's full-screen movie call. The colour travels by address.
namespace FullScreenMovieBindings
{
bool PlayFullScreenMovie(ManagedStringPtr path, const ColorRGBAf* backgroundColor, int32_t controlMode, int32_t scalingMode);

InternalCallModule GetInternalCalls();
}
