/*
 * Answers questions about the application's bundle, reading each fact on first request and then
 * serving it from one shared cache. Returned references point into that cache, so they must not be
 * held across Reset.
 */
#include "Runtime/Player/Startup/ApplicationInfoCache.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/App/NSBundle.h"

namespace
{
// A missing key reads as an empty string.
std::string InfoValue(const char* key) { return NSBundle::MainBundle().InfoDictionaryValue(key).value_or(std::string()); }

// Runs the reader only while the slot is unset. An empty string counts as set, so a missing key is
// not looked up again.
template<class T, class Read>
const T& CachedOnce(std::optional<T>& cache, Read read)
{
    if (!cache)
        cache = read();
    return *cache;
}
}

ApplicationInfoCache& ApplicationInfoCache::Get()
{
    static ApplicationInfoCache cache;
    return cache;
}

const std::string& ApplicationInfoCache::GetBundleIdentifier()
{
    return CachedOnce(m_BundleIdentifier, [] { return InfoValue("CFBundleIdentifier"); });
}

const std::string& ApplicationInfoCache::GetBundleVersion()
{
    return CachedOnce(m_BundleVersion, [] {
        const std::string shortVersion = InfoValue("CFBundleShortVersionString");
        // A short version of "1.2" wins over a bundle version of "45".
        return shortVersion.empty() ? InfoValue("CFBundleVersion") : shortVersion;
    });
}

DistributionKind ApplicationInfoCache::GetDistributionKind()
{
    return CachedOnce(m_DistributionKind, [] {
        // If the profile cannot be opened, the text is empty and is classified as such.
        std::ifstream file(std::filesystem::path(NSBundle::MainBundle().GetBundlePath()) / "embedded.mobileprovision", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return DistributionKindOfProfile(text);
    });
}

const std::string& ApplicationInfoCache::GetLaunchStoryboardName()
{
    return CachedOnce(m_LaunchStoryboardName, [] { return InfoValue("UILaunchStoryboardName"); });
}
