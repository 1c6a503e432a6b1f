/*
 * Locates the bundle folder and looks up values in its Info.txt. Each lookup opens and scans the
 * file again, so a changed path or file shows at the next call.
 */
#include "Platform/App/NSBundle.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
std::string DefaultBundlePath()
{
    std::error_code error;
    // The link names the running executable, so the default does not depend on the working
    // directory unless reading it fails.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "DemoBundle";
    return (executable.parent_path() / "DemoBundle").string();
}

std::string Trimmed(const std::string& text)
{
    // The "\r" keeps the line ends of a Windows text file out of keys and values.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}
}

NSBundle::NSBundle() : m_Path(DefaultBundlePath())
{
}

void NSBundle::SetBundlePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Normalising works on the text alone: "/a/b/../c" becomes "/a/c" without a look at the disk.
    m_Path = error ? path : absolute.lexically_normal().string();
}

NSBundle& NSBundle::MainBundle()
{
    static NSBundle bundle;
    return bundle;
}

std::optional<std::string> NSBundle::InfoDictionaryValue(const std::string& key) const
{
    std::ifstream file(std::filesystem::path(m_Path) / "Info.txt");
    std::string line;
    while (std::getline(file, line))
    {
        // The first colon splits the line, so "Key: a:b" gives "a:b"; the first line with the key
        // wins.
        const size_t colon = line.find(':');
        if (colon != std::string::npos && Trimmed(line.substr(0, colon)) == key)
            return Trimmed(line.substr(colon + 1));
    }
    return std::nullopt;
}

std::vector<std::string> NSBundle::InfoDictionaryList(const std::string& key) const
{
    std::vector<std::string> items;
    std::istringstream value(InfoDictionaryValue(key).value_or(std::string()));
    std::string item;
    while (std::getline(value, item, ','))
        if (!Trimmed(item).empty())
            items.push_back(Trimmed(item));
    return items;
}
