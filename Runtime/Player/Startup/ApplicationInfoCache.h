#pragma once
#include <optional>
#include <string>

#include "Runtime/Player/Startup/DistributionKind.h"

// The application's facts from its main bundle, read on first request and kept for the process:
// its identifier ("CFBundleIdentifier"), its version ("CFBundleShortVersionString", else
// "CFBundleVersion"), how it was signed for distribution, and the launch storyboard it names
// ("UILaunchStoryboardName"). Main thread.
class ApplicationInfoCache
{
public:
    static ApplicationInfoCache& Get();

    const std::string& GetBundleIdentifier();
    const std::string& GetBundleVersion();
    DistributionKind GetDistributionKind();
    // Empty when the bundle names none.
    const std::string& GetLaunchStoryboardName();
    // Forgets what was read (another bundle, and tests).
    void Reset() { *this = ApplicationInfoCache(); }

private:
    std::optional<std::string> m_BundleIdentifier;
    std::optional<std::string> m_BundleVersion;
    std::optional<DistributionKind> m_DistributionKind;
    std::optional<std::string> m_LaunchStoryboardName;
};
