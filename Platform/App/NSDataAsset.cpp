/*
 * Loads one file of the bundle's catalog folder into memory, checking the name before a path is
 * built from it.
 */
#include "Platform/App/NSDataAsset.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "Platform/App/NSBundle.h"

std::string NSDataAsset::CatalogFolder()
{
    return NSBundle::MainBundle().GetBundlePath() + "/Data/Assets.catalog";
}

bool NSDataAsset::IsCatalogName(const std::string& name)
{
    size_t start = 0;
    // The "<=" gives a trailing slash its empty last component: for "a/" the second start is 2,
    // the size, and the name is refused. An empty name fails the same way.
    while (start <= name.size())
    {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string component = name.substr(start, end - start);
        // A zero byte would end the path early in the c_str() given to stat.
        if (component.empty() || component == "." || component == ".." || component.find('\0') != std::string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

std::unique_ptr<NSDataAsset> NSDataAsset::InitWithName(const std::string& name)
{
    if (!IsCatalogName(name))
        return nullptr;
    const std::string path = CatalogFolder() + "/" + name;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    auto asset = std::unique_ptr<NSDataAsset>(new NSDataAsset());
    asset->m_Data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return asset;
}
