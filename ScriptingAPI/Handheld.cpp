/*
 * Starts a full-screen movie through one engine call and registers that method with the two enums
 * it takes. The colour crosses by address and the enums as 32-bit integers.
 */
#include "ScriptingAPI/Handheld.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
// The two adjacent literals join into one signature text with nothing between them, so the first
// has to end with its comma.
Vaxo::InternalCall<bool (*)(VString*, Color*, int32_t, int32_t)> s_PlayFullScreenMovie(
    "QuorlEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie(System.String,QuorlEngine.Color&,QuorlEngine.FullScreenMovieControlMode,"
    "QuorlEngine.FullScreenMovieScalingMode)");
}

bool Handheld::PlayFullScreenMovie(VString* path, Color bgColor, FullScreenMovieControlMode controlMode, FullScreenMovieScalingMode scalingMode)
{
    // bgColor is this function's own copy, so its address lasts for the call. With the header's
    // defaults the modes are passed as 0 (Full) and 1 (AspectFit).
    return s_PlayFullScreenMovie.Get()(path, &bgColor, static_cast<int32_t>(controlMode), static_cast<int32_t>(scalingMode));
}

void RegisterHandheldClass(const char* image)
{
    // Scripts see these names with the C++ enumerators' values, the same numbers
    // PlayFullScreenMovie casts and passes on.
    Vaxo::Enum<FullScreenMovieControlMode>(image, "QuorlEngine", "FullScreenMovieControlMode")
        .Value("Full", FullScreenMovieControlMode::Full).Value("Minimal", FullScreenMovieControlMode::Minimal)
        .Value("CancelOnInput", FullScreenMovieControlMode::CancelOnInput).Value("Hidden", FullScreenMovieControlMode::Hidden);
    Vaxo::Enum<FullScreenMovieScalingMode>(image, "QuorlEngine", "FullScreenMovieScalingMode")
        .Value("None", FullScreenMovieScalingMode::None).Value("AspectFit", FullScreenMovieScalingMode::AspectFit)
        .Value("AspectFill", FullScreenMovieScalingMode::AspectFill).Value("Fill", FullScreenMovieScalingMode::Fill);
    Vaxo::Class<Handheld>(image, "QuorlEngine", "Handheld").Method<&Handheld::PlayFullScreenMovie>("PlayFullScreenMovie");
}
}
