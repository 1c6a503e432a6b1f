/*
 * Turns a folder and a name into the final path on disk, or into an empty string when that path
 * would leave the folder or grow too long. Both sides are resolved first and then compared part by
 * part, never as text. Length is tested before and after resolving, because a followed link can
 * lead to a longer path. Each refusal goes through one helper that pairs the empty result with its
 * reason.
 */
#include "Runtime/Core/Files/ContainedPath.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "Runtime/Core/Files/FileSystemError.h"

namespace fs = std::filesystem;

namespace
{
// Past the part that exists, weakly_canonical only joins the rest lexically; a link there does
// not resolve (it dangles) and must not be written through.
bool CrossesSymbolicLink(const fs::path& path)
{
    fs::path walked;
    for (const fs::path& part : path)
    {
        walked /= part;
        // The error is dropped on purpose: a part that does not exist yet is no link, and the walk
        // goes on.
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(walked, error)))
            return true;
    }
    return false;
}

// Whole parts are compared, so /data/saves2 is not inside /data/saves: the part saves2 differs
// from saves. A path equal to the folder runs out of parts and gives false.
bool IsInside(const fs::path& path, const fs::path& folder)
{
    auto part = path.begin();
    for (const fs::path& folderPart : folder)
    {
        if (folderPart.empty())
            continue; // the trailing separator of "folder/"
        if (part == path.end() || *part != folderPart)
            return false;
        ++part;
    }
    return part != path.end();
}

bool HasPartLongerThanAName(const fs::path& path)
{
    return std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part.native().size() > NAME_MAX; });
}

std::string WithSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string Refuse(PathRefusal why, PathRefusal* refusal)
{
    if (refusal != nullptr)
        *refusal = why;
    return std::string();
}
} // namespace

std::string ResolvePathInsideFolder(const std::string& folder, const std::string& name, PathRefusal* refusal)
{
    if (refusal != nullptr)
        *refusal = PathRefusal::kNone;
    if (name.empty() || folder.empty())
        return Refuse(PathRefusal::kLeavesFolder, refusal);
    std::error_code error;
    const fs::path root = fs::weakly_canonical(fs::absolute(WithSlashes(folder), error), error);
    if (error)
        return Refuse(PathRefusal::kLeavesFolder, refusal);
    const fs::path joined = root / WithSlashes(name); // an absolute name replaces the folder
    // Tested before the file system is asked about the joined path, so a long name gets its own
    // reason instead of a general error.
    if (HasPartLongerThanAName(joined) || joined.native().size() > size_t(kMaxFilePathLength))
        return Refuse(PathRefusal::kTooLong, refusal);
    const fs::path target = fs::weakly_canonical(joined, error);
    if (error == std::errc::filename_too_long || target.native().size() > size_t(kMaxFilePathLength))
        return Refuse(PathRefusal::kTooLong, refusal);
    if (error || CrossesSymbolicLink(target) || !IsInside(target, root))
        return Refuse(PathRefusal::kLeavesFolder, refusal);
    return target.string();
}
