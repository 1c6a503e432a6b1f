/*
 * Loads GameKit at run time and caches its classes by slot. An accessor reads its slot and
 * triggers the load only while that slot is empty; the load fills the whole table in one pass and
 * then installs the completion dispatcher, so completions reach the main-thread list once GameKit
 * is present.
 */
#include "Runtime/Social/GameKitClasses.h"

#include "Runtime/Social/GameKitCompletions.h"

namespace
{
// In the order they are looked up.
enum GameKitClassSlot
{
    kLeaderboardViewControllerSlot,
    kScoreSlot,
    kAchievementSlot,
    kAchievementDescriptionSlot,
    kLeaderboardSlot,
    kPlayerSlot,
    kAchievementViewControllerSlot,
    kGameCenterViewControllerSlot,
    kLocalPlayerSlot,
    // Sizes both tables below, so it must stay last.
    kGameKitClassSlotCount,
};

// Indexed by slot, so the order must match the enum: kScoreSlot is 1 and finds "GKScore". A name
// out of place would make an accessor answer with another class.
constexpr const char* kGameKitClassNames[kGameKitClassSlotCount] = {
    "GKLeaderboardViewController", "GKScore", "GKAchievement", "GKAchievementDescription", "GKLeaderboard",
    "GKPlayer", "GKAchievementViewController", "GKGameCenterViewController", "GKLocalPlayer",
};

const GKClass* s_GameKitClasses[kGameKitClassSlotCount] = {};
bool s_GameKitLoaded = false;

const GKClass* GameKitClassIn(GameKitClassSlot slot)
{
    // A class that GameKit lacks leaves its slot null, so each request comes back here;
    // LoadGameKit then returns at once and the answer stays null.
    if (s_GameKitClasses[slot] == nullptr)
        LoadGameKit();
    return s_GameKitClasses[slot];
}
}

void LoadGameKit()
{
    if (s_GameKitLoaded)
        return;
    // Set before the attempt, so a failed load is not repeated at every accessor call; only the
    // reset allows another try.
    s_GameKitLoaded = true;
    if (!LoadFrameworkBundle(kGameKitFrameworkPath))
        return;
    for (int slot = 0; slot < kGameKitClassSlotCount; ++slot)
        s_GameKitClasses[slot] = GameKitClassFromString(kGameKitClassNames[slot]);
    // Reached only when the framework loaded; without it there are no completions to route.
    InstallGameKitCompletionDispatcher();
}

const GKClass* GetGKGameCenterViewControllerClass() { return GameKitClassIn(kGameCenterViewControllerSlot); }
const GKClass* GetGKScoreClass() { return GameKitClassIn(kScoreSlot); }
const GKClass* GetGKAchievementClass() { return GameKitClassIn(kAchievementSlot); }
const GKClass* GetGKAchievementDescriptionClass() { return GameKitClassIn(kAchievementDescriptionSlot); }
const GKClass* GetGKLeaderboardClass() { return GameKitClassIn(kLeaderboardSlot); }
const GKClass* GetGKPlayerClass() { return GameKitClassIn(kPlayerSlot); }
const GKClass* GetGKLocalPlayerClass() { return GameKitClassIn(kLocalPlayerSlot); }

void ResetGameKitClassesForTests()
{
    s_GameKitLoaded = false;
    for (const GKClass*& gameKitClass : s_GameKitClasses)
        gameKitClass = nullptr;
}
