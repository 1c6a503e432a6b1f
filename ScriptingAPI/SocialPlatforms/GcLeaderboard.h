#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterRecords.h"

// One leaderboard request: the native request it started and the script's leaderboard object
// that receives the results (the native side invokes the four setters by name).
namespace QuorlEngine::SocialPlatforms::GameCenter
{
struct GcLeaderboard : VObject
{
    void* m_InternalLeaderboard;
    Leaderboard* m_GenericLeaderboard;

    static GcLeaderboard* New(Leaderboard* board);

    bool Contains(Leaderboard* board) { return m_GenericLeaderboard == board; }
    void SetScores(VArrayOf<GcScoreData>* records);
    void SetLocalScore(GcScoreData& record);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(VString* title);

    void Internal_LoadScores(VString* category, int32_t from, int32_t count, int32_t playerScope, int32_t timeScope);
    void Internal_LoadScoresWithUsers(VString* category, int32_t timeScope, VArrayOf<VString*>* userIDs);
    bool Loading();
    void Dispose();
    void Finalize();
};

// The records converted one by one, in order.
VArrayOf<Score*>* ToScores(VArrayOf<GcScoreData>* records);

void RegisterGcLeaderboard(const char* image);
}
