/*
 * Checks a movie request and hands the shell a URL built from its path, with the colour flattened
 * to four floats.
 */
#include "Runtime/Player/FullScreenMovie.h"

#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Player/ShellCallbacks.h"

std::string FullScreenMovieURL(const std::string& path)
{
    // With the current directory "/data", "intro.mp4" becomes "/data/Raw/intro.mp4", while
    // "/tmp/a.mp4" passes unchanged.
    if (path.find("://") != std::string::npos || path.starts_with('/'))
        return path;
    // The player's data folder is the file system's current directory.
    return JoinPath(JoinPath(GetVirtualFileSystem()->GetCurrentDirectory(), "Raw"), path);
}

bool PlayFullScreenMovie(const std::string& path, const ColorRGBAf& backgroundColor, int controlMode, int scalingMode)
{
    if (path.empty() || controlMode < kFullScreenMovieControlFull || controlMode > kFullScreenMovieControlHidden || scalingMode < 0 ||
        scalingMode > 3)
        return false;
    const float rgba[4] = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
    // The URL is a temporary that lives only until this call returns, so its pointer must not be
    // kept.
    return ShellPlayFullScreenMovie(FullScreenMovieURL(path).c_str(), rgba, controlMode, scalingMode);
}
