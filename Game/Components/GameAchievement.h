#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The base of the game's achievements: a state kept in the settings under the achievement's id
// (0 open, 1 complete, 2 complete and confirmed by the social platform) and progress reported to
// the platform for a signed-in local user in release builds. A saved 2 is never overwritten; a
// confirmation reaches the settings only with a later save.
namespace Game
{
enum class AchievementState : int32_t
{
    Open = 0,
    Complete = 1,
    Confirmed = 2,
};

struct GameAchievement : QuorlEngine::MonoBehaviour
{
    VString* achievementId = Vaxo::GetEmptyString();
    int32_t state;

    int32_t get_State() { return state; }
    void set_State(int32_t value) { state = value; }
    void Load();
    void Save();
    void Complete();
    void ReportProgress(double percent);
    void OnReported(bool success);
    // What is reported for the achievement: 100 once it is complete, confirmed or not; else 0.
    double GetProgressBody();
    VAXO_DISPATCH(GetProgress, GetProgressBody)
};

// The fields the game's bundle stores for this script, in their stored order: the registration
// declares them from this list and the stored-field test reads it, so their order, part of the
// stored format, stands in this one place.
#define GAME_ACHIEVEMENT_STORED_FIELDS(run) run(::Game::GameAchievement, achievementId, state)

void RegisterGameAchievementClass(const char* image);
}
