#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ComponentsWorld.h"
#include "Game/Components/GameAchievement.h"
#include "Game/Services/GameSettings.h"
#include "Platform/App/UIViewController.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Runtime/Social/GameCenterScreens.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"
#include "TestSupport/GameCenterService.h"
#include "TestSupport/ScopedCommandLine.h"
#include "TestSupport/SqliteQuery.h"
#include "TestSupport/TemporaryHome.h"

namespace componenttests
{
namespace
{
using Game::GameAchievement;
using Game::GameSettings;

// An achievement component with an id of the test's own, on an object of its own, and the
// local Game Center service with a fresh store. The world's bundle is a development build; the
// tests run as a release build unless they say otherwise.
class GameComponentsAchievement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGameCenterRootViewController(&m_Root);
        gamecenter::UseService("{}", m_Store);
        m_Holder = QuorlEngine::GameObject::New(Text("Achievement"));
        m_Achievement = m_Holder->AddComponent<GameAchievement>();
        const std::string id = std::string("test.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Achievement->achievementId = Text(id.c_str());
        m_Query = "SELECT percent FROM achievements WHERE id = '" + id + "'";
    }

    void TearDown() override
    {
        gamecenter::Settle(&StepFrame);
        QuorlEngine::Object::DestroyImmediate(m_Holder);
        SetGameCenterRootViewController(nullptr);
    }

    static void SignIn() { gamecenter::SignIn(&StepFrame); }

    int32_t Saved() { return GameSettings::GetInt(m_Achievement->achievementId); }
    // The percent the service stored for the achievement, "" when nothing was reported (or the
    // service never opened its store).
    std::string Reported() { return std::filesystem::exists(m_Store) ? QuerySqliteFile(m_Store, m_Query) : ""; }

    TemporaryFolder m_Folder;
    const std::string m_Store = m_Folder.Path() + "/GameCenter.sqlite";
    UIViewController m_Root;
    std::unique_ptr<ScopedArguments> m_Build = std::make_unique<ScopedArguments>(std::vector<std::string> {"-debug-build", "0"});
    QuorlEngine::GameObject* m_Holder = nullptr;
    GameAchievement* m_Achievement = nullptr;
    std::string m_Query;
};

TEST_F(GameComponentsAchievement, WithoutASignedInUserNothingIsReportedAndTheStateIsSaved)
{
    m_Achievement->ReportProgress(100.0);
    gamecenter::Settle(&StepFrame);
    EXPECT_EQ(m_Achievement->get_State(), 1);
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(Reported(), "");
}

TEST_F(GameComponentsAchievement, ASignedInUserGetsTheReportAndItsConfirmationIsSavedLater)
{
    SignIn();
    m_Achievement->ReportProgress(100.0);
    EXPECT_EQ(Saved(), 1);
    gamecenter::Settle(&StepFrame);
    EXPECT_EQ(Reported(), "100.0\n");
    EXPECT_EQ(m_Achievement->get_State(), 2);
    EXPECT_EQ(Saved(), 1);   // the confirmation waits for a save
    m_Achievement->Save();
    EXPECT_EQ(Saved(), 2);

    // Progress below 100 opens it in memory; the saved confirmation stays.
    m_Achievement->ReportProgress(50.0);
    gamecenter::Settle(&StepFrame);
    EXPECT_EQ(m_Achievement->get_State(), 0);
    EXPECT_EQ(Saved(), 2);
    m_Achievement->Complete();
    EXPECT_EQ(Saved(), 2);
    m_Achievement->Load();
    EXPECT_EQ(m_Achievement->get_State(), 2);
}

TEST_F(GameComponentsAchievement, ADevelopmentBuildReportsNothingAndStillSaves)
{
    SignIn();
    m_Build = std::make_unique<ScopedArguments>(std::vector<std::string> {"-debug-build", "1"});
    m_Achievement->ReportProgress(100.0);
    gamecenter::Settle(&StepFrame);
    EXPECT_EQ(m_Achievement->get_State(), 1);
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(Reported(), "");
}

TEST_F(GameComponentsAchievement, CompletingTwiceStoresOneAndCallbacksMoveOnlyACompleteState)
{
    m_Achievement->Load();
    EXPECT_EQ(m_Achievement->get_State(), 0);
    m_Achievement->Complete();
    m_Achievement->Complete();
    EXPECT_EQ(Saved(), 1);
    m_Achievement->OnReported(false);
    EXPECT_EQ(m_Achievement->get_State(), 1);
    m_Achievement->set_State(0);
    m_Achievement->OnReported(true);
    EXPECT_EQ(m_Achievement->get_State(), 0);
    EXPECT_EQ(Reported(), "");
}
}
}
