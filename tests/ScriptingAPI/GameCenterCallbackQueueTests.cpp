#include <gtest/gtest.h>

#include <thread>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Social/GameCenterCallbacks.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptingTestWorld.h"

// The native hand-over to the managed platform: invocations by name and the per-frame queue.
namespace scriptingtests
{
namespace
{
using namespace QuorlEngine::SocialPlatforms;
using namespace QuorlEngine::SocialPlatforms::GameCenter;

struct ResultLog
{
    std::vector<int> results;   // 1 true, 0 false
    bool queueFromCallback = false;
};

ResultCallback* Recorder(ResultLog* log)
{
    return static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>([log](bool result) {
        log->results.push_back(result ? 1 : 0);
        if (log->queueFromCallback)
        {
            log->queueFromCallback = false;
            QueueGameCenterCallback("ScoreCallbackWrapper", 1);
        }
    }));
}

void DrainAll()
{
    while (GetQueuedGameCenterCallbackCount() > 0)
        ProcessQueuedGameCenterCallback();
}
}

TEST(GameCenterCallbackQueue, OneEntryIsDeliveredPerFrameInOrder)
{
    DrainAll();
    ResultLog progress, score, reset;
    GameCenterPlatform::s_ProgressCallback = Recorder(&progress);
    GameCenterPlatform::s_ScoreCallback = Recorder(&score);
    GameCenterPlatform::s_ResetAchievementsCallback = Recorder(&reset);
    QueueGameCenterCallback("ProgressCallbackWrapper", 1);
    QueueGameCenterCallback("ScoreCallbackWrapper", 0);
    QueueGameCenterCallback("TriggerResetAchievementCallback", 1);

    ProcessQueuedGameCenterCallback();
    EXPECT_EQ(progress.results, std::vector<int> { 1 });
    EXPECT_TRUE(score.results.empty());
    ProcessQueuedGameCenterCallback();
    EXPECT_EQ(score.results, std::vector<int> { 0 });
    EXPECT_TRUE(reset.results.empty());
    ProcessQueuedGameCenterCallback();
    EXPECT_EQ(reset.results, std::vector<int> { 1 });
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0);
    ProcessQueuedGameCenterCallback();
}

TEST(GameCenterCallbackQueue, AnEntryQueuedDuringADeliveryWaitsForTheNextFrame)
{
    DrainAll();
    ResultLog progress, score;
    progress.queueFromCallback = true;
    GameCenterPlatform::s_ProgressCallback = Recorder(&progress);
    GameCenterPlatform::s_ScoreCallback = Recorder(&score);
    QueueGameCenterCallback("ProgressCallbackWrapper", 1);
    ProcessQueuedGameCenterCallback();
    EXPECT_EQ(progress.results.size(), 1u);
    EXPECT_TRUE(score.results.empty());
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 1);
    ProcessQueuedGameCenterCallback();
    EXPECT_EQ(score.results, std::vector<int> { 1 });
}

TEST(GameCenterCallbackQueue, NoArgumentMarkerCallsWithoutAnArgumentAndZeroIsAnArgument)
{
    DrainAll();
    int usersCalls = 0;
    GameCenterPlatform::s_UsersCallback = static_cast<UserProfilesCallback*>(
        Vaxo::Closure<UserProfilesCallback>([&usersCalls](VArray*) { ++usersCalls; }));
    QueueGameCenterCallback("TriggerUsersCallbackWrapper");
    ProcessQueuedGameCenterCallback();
    EXPECT_EQ(usersCalls, 1);

    ResultLog progress;
    GameCenterPlatform::s_ProgressCallback = Recorder(&progress);
    QueueGameCenterCallback("ProgressCallbackWrapper", 0);
    ProcessQueuedGameCenterCallback();
    EXPECT_EQ(progress.results, std::vector<int> { 0 });
}

TEST(GameCenterCallbackQueue, ImmediateInvocationsFillTheManagedArraysFromAnyThread)
{
    InvokeGameCenterCallback("ClearUsers", 2);
    EXPECT_EQ(Vaxo::ArrayLength(GameCenterPlatform::s_Users), 2);
    std::thread foreign([] {
        GcUserProfileData record { Vaxo::NewStringUtf8("Cy"), Vaxo::NewStringUtf8("G:9"), 0, nullptr };
        InvokeGameCenterCallback("SetUser", &record, 1);
    });
    foreign.join();
    UserProfile* user = Vaxo::ArrayAt<UserProfile*>(GameCenterPlatform::s_Users, 1);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(Vaxo::StringToUtf8(user->m_ID), "G:9");

    int32_t delivered = -1;
    GameCenterPlatform::s_AchievementLoaderCallback = static_cast<AchievementsCallback*>(
        Vaxo::Closure<AchievementsCallback>([&delivered](VArray* array) { delivered = Vaxo::ArrayLength(array); }));
    InvokeGameCenterCallback("AchievementCallbackWrapper", static_cast<ManagedArrayPtr>(Vaxo::NewArrayOf<GcAchievementData>(2)));
    EXPECT_EQ(delivered, 2);
}
}
