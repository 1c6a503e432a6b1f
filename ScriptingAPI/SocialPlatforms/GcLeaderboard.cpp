/*
 * Links a native leaderboard request to the script's leaderboard object. Load calls go out through
 * internal calls that take this object as their first argument, and results come back through the
 * setters, which convert records where needed and pass them to the generic leaderboard. Releasing
 * the native side runs through Dispose, whether called directly or handed over by the finalizer.
 */
#include "ScriptingAPI/SocialPlatforms/GcLeaderboard.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"

namespace QuorlEngine::SocialPlatforms::GameCenter
{
namespace
{
// The text after the prefix spells out the script-side signature. It must agree with the function
// pointer type beside it, whose leading GcLeaderboard* is the instance and so does not appear in
// the text.
#define QUORL_GC_LEADERBOARD_CALL(name) "QuorlEngine.SocialPlatforms.GameCenter.GcLeaderboard::" name
Vaxo::InternalCall<void (*)(GcLeaderboard*, VString*, int32_t, int32_t, int32_t, int32_t)> s_LeaderboardLoadScores(
    QUORL_GC_LEADERBOARD_CALL("Internal_LoadScores(System.String,System.Int32,System.Int32,System.Int32,System.Int32)"));
// This form names its users directly, so it takes neither a range nor a player scope.
Vaxo::InternalCall<void (*)(GcLeaderboard*, VString*, int32_t, VArrayOf<VString*>*)> s_LoadScoresWithUsers(
    QUORL_GC_LEADERBOARD_CALL("Internal_LoadScoresWithUsers(System.String,System.Int32,System.String[])"));
Vaxo::InternalCall<bool (*)(GcLeaderboard*)> s_Loading(QUORL_GC_LEADERBOARD_CALL("Loading()"));
Vaxo::InternalCall<void (*)(GcLeaderboard*)> s_GcLeaderboardDispose(QUORL_GC_LEADERBOARD_CALL("Dispose()"));
#undef QUORL_GC_LEADERBOARD_CALL
}

// The result has the same length as the input, and record i becomes score i, so the native side's
// ordering survives and duplicates are kept. A count of zero still gives a new, empty array rather
// than null.
VArrayOf<Score*>* ToScores(VArrayOf<GcScoreData>* records)
{
    const int32_t count = Vaxo::ArrayLengthOrZero(records);
    VArrayOf<Score*>* scores = Vaxo::NewArrayOf<Score*>(count);
    for (int32_t i = 0; i < count; ++i)
        Vaxo::ArrayAt<Score*>(scores, i) = Vaxo::ArrayAt<GcScoreData>(records, i).ToScore();
    return scores;
}

// Keeps a reference to the caller's leaderboard, not a copy, which is why Contains can match by
// pointer. m_InternalLeaderboard is not set here.
GcLeaderboard* GcLeaderboard::New(Leaderboard* board)
{
    GcLeaderboard* request = static_cast<GcLeaderboard*>(Vaxo::NewObject(VClassOf<GcLeaderboard>::Get()));
    request->m_GenericLeaderboard = board;
    return request;
}

void GcLeaderboard::SetScores(VArrayOf<GcScoreData>* records)
{
    // Without a leaderboard to receive them the records are not converted at all, so no scores are
    // allocated for nothing.
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetScores(ToScores(records));
}

void GcLeaderboard::SetLocalScore(GcScoreData& record)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetLocalUserScore(record.ToScore());
}

void GcLeaderboard::SetMaxRange(uint32_t maxRange)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetMaxRange(maxRange);
}

void GcLeaderboard::SetTitle(VString* title)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetTitle(title);
}

void GcLeaderboard::Internal_LoadScores(VString* category, int32_t from, int32_t count, int32_t playerScope, int32_t timeScope)
{
    s_LeaderboardLoadScores.Get()(this, category, from, count, playerScope, timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(VString* category, int32_t timeScope, VArrayOf<VString*>* userIDs)
{
    s_LoadScoresWithUsers.Get()(this, category, timeScope, userIDs);
}

bool GcLeaderboard::Loading() { return s_Loading.Get()(this); }

void GcLeaderboard::Dispose() { s_GcLeaderboardDispose.Get()(this); }

// Hands over the same Dispose that scripts can call, so both ways of ending a request reach one
// internal call.
void GcLeaderboard::Finalize()
{
    FinalizeNativeBacked(this, [this] { Dispose(); });
}

// The setter names given here are the ones the native side invokes, so renaming one means changing
// the caller too. New and ToScores are not registered and serve C++ callers.
void RegisterGcLeaderboard(const char* image)
{
    Vaxo::Class<GcLeaderboard>(image, "QuorlEngine.SocialPlatforms.GameCenter", "GcLeaderboard")
        .Field<&GcLeaderboard::m_InternalLeaderboard>("m_InternalLeaderboard", kVFieldAttrPrivate)
        .Field<&GcLeaderboard::m_GenericLeaderboard>("m_GenericLeaderboard", kVFieldAttrPrivate)
        .Method<&GcLeaderboard::Contains>("Contains").Method<&GcLeaderboard::SetScores>("SetScores")
        .Method<&GcLeaderboard::SetLocalScore>("SetLocalScore").Method<&GcLeaderboard::SetMaxRange>("SetMaxRange")
        .Method<&GcLeaderboard::SetTitle>("SetTitle").Method<&GcLeaderboard::Internal_LoadScores>("Internal_LoadScores")
        .Method<&GcLeaderboard::Internal_LoadScoresWithUsers>("Internal_LoadScoresWithUsers")
        .Method<&GcLeaderboard::Loading>("Loading").Method<&GcLeaderboard::Dispose>("Dispose")
        .Override<&GcLeaderboard::Finalize>("Finalize");
}
}
