/*
 * Turns a movie path into something the shell can play, or into a reason for refusing it.
 * PlayFullScreenMovie checks the arguments and the graphics mode, asks FullScreenMovieURL for the
 * location, and hands that to the shell with the colour as four floats. Network URLs pass through
 * unchanged; other paths must clear a check on their text and then one on the real file.
 */
#include "Runtime/Player/Loop/FullScreenMovie.h"

#include <filesystem>

#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Core/Utilities/URLUserInfo.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"

namespace
{
bool IsNetworkMovieURL(const std::string& path)
{
    const std::string lowered = StringToLower(path.substr(0, 8));
    return lowered.starts_with("http://") || lowered.starts_with("https://");
}

// The movie file's real location stays inside the Raw folder: no symbolic link on the way leads out.
bool StaysInsideRawFolder(const std::string& rawFolder, const std::string& file, std::string& refusal)
{
    std::error_code error;
    const std::filesystem::path realFolder = std::filesystem::canonical(rawFolder, error);
    // The second lookup is skipped after a failed first one, since its success would clear the
    // error code and hide the failure.
    const std::filesystem::path realFile = error ? std::filesystem::path() : std::filesystem::canonical(file, error);
    if (error)
    {
        refusal = "does not exist";
        return false;
    }
    // With the folder /data/Raw, /data/Raw/a/b.mp4 gives a/b.mp4 and passes, while /data/c.mp4
    // gives ../c.mp4 and is refused.
    const std::filesystem::path inside = realFile.lexically_relative(realFolder);
    if (inside.empty() || *inside.begin() == "..")
    {
        refusal = "leads out of the Raw folder through a symbolic link";
        return false;
    }
    return true;
}
}

std::string FullScreenMovieURL(const std::string& path, std::string* refusal)
{
    std::string reason;
    std::string url;
    if (IsNetworkMovieURL(path))
        url = path;
    else if (path.find("://") != std::string::npos)
        reason = "is a URL of a kind that is not played (only http and https are)";
    else if (PathLeavesFolder(path))
        reason = "is not inside the Raw folder";
    else
    {
        // The player's data folder is the file system's current directory.
        const std::string rawFolder = JoinPath(GetVirtualFileSystem()->GetCurrentDirectory(), "Raw");
        url = JoinPath(rawFolder, path);
        if (!StaysInsideRawFolder(rawFolder, url, reason))
            url.clear();
    }
    // Also written for an accepted path, where the empty reason clears any old text.
    if (refusal != nullptr)
        *refusal = reason;
    return url;
}

bool PlayFullScreenMovie(const std::string& path, const ColorRGBAf& backgroundColor, int controlMode, int scalingMode)
{
    if (path.empty() || controlMode < kFullScreenMovieControlFull || controlMode > kFullScreenMovieControlHidden || scalingMode < 0 ||
        scalingMode > 3)
        return false;
    // A run without graphics shows nothing: the movie is not played and the game goes on.
    if (IsNoGraphics())
        return false;
    std::string refusal;
    const std::string url = FullScreenMovieURL(path, &refusal);
    if (url.empty())
    {
        // A refused URL can carry a user name and password, which must not reach the log.
        ErrorString(FormatString("The movie '%s' %s; it is not played.", URLWithoutUserInfo(path).c_str(), refusal.c_str()));
        return false;
    }
    const float rgba[4] = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
    return ShellPlayFullScreenMovie(url.c_str(), rgba, controlMode, scalingMode);
}
