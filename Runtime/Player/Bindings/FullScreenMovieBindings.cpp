/*
 * Checks and converts the arguments of the script call that plays a full-screen movie, then hands
 * them to the player function of the same name.
 */
#include "Runtime/Player/Bindings/FullScreenMovieBindings.h"

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Player/Loop/FullScreenMovie.h"

namespace FullScreenMovieBindings
{
bool PlayFullScreenMovie(ManagedStringPtr path, const ColorRGBAf* backgroundColor, int32_t controlMode, int32_t scalingMode)
{
    // A null path answers false before the colour is read; otherwise backgroundColor must point to
    // a colour.
    if (path == nullptr)
        return false;
    return ::PlayFullScreenMovie(ManagedStringToUtf8(path), *backgroundColor, controlMode, scalingMode);
}

InternalCallModule GetInternalCalls()
{
    static const InternalCallRegistration kCalls[] = {
        {"QuorlEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie", Vaxo::BodyOf(&PlayFullScreenMovie)},
    };
    return {"Handheld", kCalls, sizeof(kCalls) / sizeof(kCalls[0])};
}
}
