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
// cancelled. An "http://" or "https://" URL is played from the network; any other path names a
// file under the player's data folder's "Raw" folder, and one that is absolute, climbs out with
// "..", leads out through a symbolic link, does not exist or is a URL of another kind is refused
// with an error. False when refused, in a run without graphics (which shows nothing), when no
// shell plays movies, when the shell cannot open the file as a movie, or when the arguments are out
// of range.
bool PlayFullScreenMovie(const std::string& path, const ColorRGBAf& backgroundColor, int controlMode, int scalingMode);
// The URL the shell is given for a movie path; empty for a refused path, whose reason (a phrase
// that follows the path) goes to refusal when given.
std::string FullScreenMovieURL(const std::string& path, std::string* refusal = nullptr);
