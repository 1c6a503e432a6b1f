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

NSBundle& NSBundle::MainBundle()
{
    static NSBundle bundle;
    return bundle;
}
