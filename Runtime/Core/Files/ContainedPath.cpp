#include "Runtime/Core/Files/ContainedPath.h"

#include <filesystem>
#include <system_error>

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
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(walked, error)))
            return true;
    }
    return false;
}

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
}

std::string ResolvePathInsideFolder(const std::string& folder, const std::string& name)
{
    if (name.empty() || folder.empty())
        return std::string();
    std::error_code error;
    const fs::path root = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error)
        return std::string();
    const fs::path target = fs::weakly_canonical(root / name, error); // an absolute name replaces the folder
    if (error || CrossesSymbolicLink(target) || !IsInside(target, root))
        return std::string();
    return target.string();
}
