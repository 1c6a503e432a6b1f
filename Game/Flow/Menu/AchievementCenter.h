#pragma once
#include <cstdint>

#include "Game/Components/GameAchievement.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"

// Connects the game's achievements to the social platform: the one centre, on an object of its
// own that outlives scene loads, loads a copy of every achievement object of the achievements
// folder as its children and keeps those not yet confirmed, reports their progress, switches the
// platform's completion banner on, signs the local player in and opens the platform's
// achievements view for the menu. Every successful sign-in reloads the achievements, so
// confirmations that arrived in the meantime are picked up and unconfirmed completions are
// reported again.
namespace Game
{
struct AchievementCenter : QuorlEngine::MonoBehaviour
{
    using GameObject = QuorlEngine::GameObject;

    static constexpr double kCompletePercent = 100.0;
    // A state beyond confirmation, which no achievement of the game sets, counts as finished too.
    static constexpr int32_t kBeyondConfirmed = 3;

    VList<GameAchievement*>* achievements;

    static inline Vaxo::Ref<AchievementCenter> instance = nullptr;
    static inline bool loaded = false;

    static AchievementCenter* get_Instance();
    static void CreateInstance();
    void Init();
    void Awake();
    void LoadAchievements();
    // Loads copies of the given achievement objects: what LoadAchievements does with the folder.
    void LoadFrom(VArrayOf<GameObject*>* originals);
    static void ReportAll();
    static bool IsAuthenticated();
    static void Authenticate();
    static void ShowAchievements();
    static void OnAuthenticated(bool success);
    static void Reload();
    void DestroyChildren();

private:
    // The copy's achievement when it stays loaded; null when the copy was destroyed.
    GameAchievement* LoadCopy(GameObject* original);
    void SaveAll();
    static bool IsFinished(int32_t state)
    {
        return state == static_cast<int32_t>(AchievementState::Confirmed) || state == kBeyondConfirmed;
    }
};

void RegisterAchievementCenterClass(const char* image);
}
