#include "Platform/App/NSBundle.h"

#include <filesystem>

namespace
{
std::string DefaultBundlePath()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "DemoBundle";
    return (executable.parent_path() / "DemoBundle").string();
}
}

NSBundle::NSBundle() : m_Path(DefaultBundlePath())
{
}

void NSBundle::SetBundlePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    m_Path = error ? path : absolute.lexically_normal().string();
}

NSBundle& NSBundle::MainBundle()
{
    static NSBundle bundle;
    return bundle;
}
