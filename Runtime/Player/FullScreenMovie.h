#pragma once
#include <string>

#include "Runtime/Core/Math/ColorRGBAf.h"

// Control modes of a full-screen movie: 0 full controls, 1 minimal controls, 2 a touch cancels
// it, 3 no controls. Scaling modes: 0 none, 1 aspect fit, 2 aspect fill, 3 fill.
constexpr int kFullScreenMovieControlFull = 0;
constexpr int kFullScreenMovieControlMinimal = 1;
constexpr int kFullScreenMovieControlCancelOnInput = 2;
constexpr int kFullScreenMovieControlHidden = 3;
constexpr int kFullScreenMovieScalingAspectFit = 1;

// Plays a movie over the whole screen; the shell pauses the engine until it ends, fails or is
// cancelled. A path with a scheme ("http://…", "file://…") or an absolute path is used as it is;
// any other path names a file under the player's data folder's "Raw" folder. False when no shell plays
// movies or the arguments are out of range.
bool PlayFullScreenMovie(const std::string& path, const ColorRGBAf& backgroundColor, int controlMode, int scalingMode);
// The URL the shell is given for a movie path.
std::string FullScreenMovieURL(const std::string& path);
