#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Color.h"

namespace QuorlEngine
{
// What a full-screen movie shows of its controls; with CancelOnInput a touch ends it.
enum class FullScreenMovieControlMode : int32_t
{
    Full = 0,
    Minimal = 1,
    CancelOnInput = 2,
    Hidden = 3,
};

// How a full-screen movie's picture fills the screen.
enum class FullScreenMovieScalingMode : int32_t
{
    None = 0,
    AspectFit = 1,
    AspectFill = 2,
    Fill = 3,
};

// Services of handheld devices (a static class).
struct Handheld : VObject
{
    // Plays a movie over the whole screen; the game is paused until it ends, fails or (when asked)
    // a touch cancels it. A relative path names a file of the player's "Raw" data folder; a URL
    // plays from the network. False when the movie could not be started.
    static bool PlayFullScreenMovie(VString* path, Color bgColor = Color::get_black(),
                                    FullScreenMovieControlMode controlMode = FullScreenMovieControlMode::Full,
                                    FullScreenMovieScalingMode scalingMode = FullScreenMovieScalingMode::AspectFit);
};

void RegisterHandheldClass(const char* image);
}
