#pragma once
#include "Platform/GameKit/GameKitFramework.h"

// GameKit's classes as Game Center finds them: the framework is loaded at run time and each class
// looked up by name once. Each accessor loads GameKit first while its class is missing, and answers
// null when GameKit is missing (nothing is then asked of it).
void LoadGameKit();
const GKClass* GetGKGameCenterViewControllerClass();
const GKClass* GetGKScoreClass();
const GKClass* GetGKAchievementClass();
const GKClass* GetGKAchievementDescriptionClass();
const GKClass* GetGKLeaderboardClass();
const GKClass* GetGKPlayerClass();
const GKClass* GetGKLocalPlayerClass();

// Forgets the lookup, so that the next accessor loads GameKit again (tests that change the service).
void ResetGameKitClassesForTests();
