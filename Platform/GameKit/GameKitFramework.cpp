/*
 * Lets the program find GameKit's classes by name once the framework is loaded. Loading sets a
 * flag that each lookup tests, so the load has to come first.
 */
#include "Platform/GameKit/GameKitFramework.h"

#include <atomic>
#include <cstring>

#include "Platform/GameKit/GameKitService.h"

namespace
{
constexpr GKClass kGameKitClasses[] = {
    { "GKLeaderboardViewController" }, { "GKScore" },  { "GKAchievement" },
    { "GKAchievementDescription" },    { "GKLeaderboard" }, { "GKPlayer" },
    { "GKAchievementViewController" }, { "GKGameCenterViewController" }, { "GKLocalPlayer" },
};

std::atomic<bool> s_GameKitBundleLoaded { false };
}

bool LoadFrameworkBundle(const char* path)
{
    const bool loaded = path != nullptr && std::strcmp(path, kGameKitFrameworkPath) == 0 && GameKitService::Shared().IsAvailable();
    // Failures are stored too: a later call with another path makes lookups return null again.
    s_GameKitBundleLoaded = loaded;
    return loaded;
}

const GKClass* GameKitClassFromString(const char* name)
{
    if (!s_GameKitBundleLoaded || name == nullptr)
        return nullptr;
    // Names must match exactly; the pointer returned refers to the static table and stays valid.
    for (const GKClass& gameKitClass : kGameKitClasses)
        if (std::strcmp(gameKitClass.name, name) == 0)
            return &gameKitClass;
    return nullptr;
}
