/*
 * Tests the achievement centre on the game's achievement prefabs: loading, reporting to Game
 * Center, storing confirmations and showing the platform's view. A saved state of 0 is open, 1 is
 * complete but unconfirmed and 2 is confirmed; the centre drops confirmed achievements and reports
 * unconfirmed ones again. Instance and loaded flag are static, so the fixture clears them around
 * each test and the next access builds and loads a new centre. Service answers arrive later, so
 * tests settle the service before they read its store or the achievements' states.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Achievements/BusAchievement.h"
#include "Game/Flow/Bus/ListenerSlot.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Menu/AchievementCenter.h"
#include "Game/Services/GameSettings.h"
#include "InGameWorld.h"
#include "Platform/App/UIViewController.h"
#include "Platform/GameKit/GKGameCenterViewController.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Social/GameCenterScreens.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/GameCenterService.h"
#include "TestSupport/LogLineCapture.h"
#include "TestSupport/ScopedCommandLine.h"
#include "TestSupport/SqliteQuery.h"
#include "TestSupport/TemporaryHome.h"

namespace ingametests
{
namespace
{
using Game::AchievementCenter;
using Game::GameAchievement;
using Game::GameSettings;

// The game's achievement objects, by the names of their prefabs (their ids are "quorl." and the name).
const char* const kAchievementNames[] = {"twoPlayers",    "markedWin",     "narrowWin",     "soloWinMode1",  "soloWinMode5",
                                         "soloWinMode11", "soloWinMode12", "soloWinMode13", "soloWinMode14", "soloWinTheme1",
                                         "soloWinTheme2", "soloWinTheme3", "soloWinTheme4", "highScoreWin",  "ringOut"};
// Must match the number of names above; tests in which one achievement is dropped expect one less,
// 14.
constexpr int32_t kAchievementCount = 15;

void Settle() { gamecenter::Settle(&StepFrame); }
VString* Id(const std::string& name) { return Text(("quorl." + name).c_str()); }
int32_t Saved(const std::string& name) { return GameSettings::GetInt(Id(name)); }

// The achievements registered on the bus, and how many of them are destroyed objects.
struct AchievementListeners
{
    int32_t registered = 0;
    int32_t destroyed = 0;
};

// Walks the bus's slots and counts those in use by achievements. Registrations of destroyed
// objects are counted separately, since they would still receive messages.
AchievementListeners ListeningAchievements()
{
    AchievementListeners found;
    for (int32_t slot = 0; slot < Vaxo::ArrayLengthOrZero(Game::MessageDispatcher::listenerFree); ++slot)
    {
        VObject* listener = Vaxo::ArrayAt<Game::ListenerSlot>(Game::MessageDispatcher::listeners, slot).listener;
        // A slot marked free may be skipped whatever it holds, and listeners of other types are
        // not of interest here.
        if (Vaxo::ArrayAt<bool>(Game::MessageDispatcher::listenerFree, slot) || listener == nullptr ||
            !Vaxo::IsAssignableFrom(VClassOf<GameAchievement>::Get(), listener->klass))
            continue;
        ++found.registered;
        // A destroyed object still has a non-null pointer, so the engine's conversion decides
        // whether it is alive.
        found.destroyed += QuorlEngine::Object::op_Implicit(reinterpret_cast<QuorlEngine::Object*>(listener)) ? 0 : 1;
    }
    return found;
}

QuorlEngine::GameObject* Prefab(const std::string& path)
{
    auto* prefab = QuorlEngine::Resources::Load<QuorlEngine::GameObject>(Text(path.c_str()));
    EXPECT_NE(prefab, nullptr) << path;
    return prefab;
}

// Builds the array that LoadFrom takes, in the order of the paths. An empty list gives an array of
// length zero, which stands for an empty folder.
VArrayOf<QuorlEngine::GameObject*>* Folder(const std::vector<std::string>& paths)
{
    auto* folder = Vaxo::NewArrayOf<QuorlEngine::GameObject*>(static_cast<int32_t>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i)
        Vaxo::ArrayAt<QuorlEngine::GameObject*>(folder, static_cast<int32_t>(i)) = Prefab(paths[i]);
    return folder;
}

std::string InFolder(const char* name) { return std::string(Content::Flow::kAchievementFolder) + "/" + name; }

// The achievement centre on the game's own achievements folder, with a fresh Game Center store,
// in a release build, every achievement saved open; the centre is gone after each test and has
// never loaded.
class GameComponentsAchievementCenter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGameCenterRootViewController(&m_Root);
        gamecenter::UseService("{}", m_Store);
        DropCentre();
        // Saved states outlast a test. A 2 left by an earlier one would make the centre drop that
        // achievement while loading.
        for (const char* name : kAchievementNames)
            GameSettings::SetInt(Id(name), 0);
    }
    void TearDown() override
    {
        // Outstanding service work is finished first, while the centre it may report to still
        // exists.
        Settle();
        // A test may leave the Game Center screen open, so it is closed before its presenter goes
        // away.
        if (auto* screen = dynamic_cast<GKGameCenterViewController*>(m_Root.GetPresentedViewController()))
            screen->Finish();
        DropCentre();
        StepFrame();
        // The root controller is a member of the fixture and is about to be destroyed, so the
        // global pointer to it is cleared.
        SetGameCenterRootViewController(nullptr);
    }
    // Destroys the centre's object at once and resets both statics, so that the next get_Instance
    // starts with nothing loaded.
    static void DropCentre()
    {
        if (AchievementCenter::instance)
            QuorlEngine::Object::DestroyImmediate(AchievementCenter::instance->get_gameObject());
        AchievementCenter::instance = nullptr;
        AchievementCenter::loaded = false;
    }
    static void SignIn() { gamecenter::SignIn(&StepFrame); }
    // The percent the service stored for the achievement, "" when nothing was reported.
    std::string Reported(const std::string& name)
    {
        // The store file may not exist yet if the service never opened it, which counts as nothing
        // reported.
        if (!std::filesystem::exists(m_Store))
            return "";
        return QuerySqliteFile(m_Store, "SELECT percent FROM achievements WHERE id = 'quorl." + name + "'");
    }
    // Returns the names in list order, so a test can check the order of loading too.
    static std::vector<std::string> KeptNames()
    {
        std::vector<std::string> names;
        VList<GameAchievement*>* kept = AchievementCenter::get_Instance()->achievements;
        for (int32_t i = 0; i < kept->get_Count(); ++i)
            names.push_back(Vaxo::StringToUtf8(kept->get_Item(i)->get_gameObject()->get_name()));
        return names;
    }
    // Returns null for an achievement the centre has dropped. Asking for the instance creates the
    // centre if there is none.
    static GameAchievement* Kept(const std::string& name)
    {
        VList<GameAchievement*>* kept = AchievementCenter::get_Instance()->achievements;
        for (int32_t i = 0; i < kept->get_Count(); ++i)
            if (Vaxo::StringToUtf8(kept->get_Item(i)->get_gameObject()->get_name()) == name)
                return kept->get_Item(i);
        return nullptr;
    }

    // Declared before the store path, which is built from it; members are initialized in order of
    // declaration.
    TemporaryFolder m_Folder;
    const std::string m_Store = m_Folder.Path() + "/GameCenter.sqlite";
    UIViewController m_Root;
    ScopedArguments m_Build {std::vector<std::string> {"-debug-build", "0"}};
};

TEST_F(GameComponentsAchievementCenter, LoadingDropsConfirmedOnesAndReportsUnconfirmedCompletionsAgain)
{
    LogLineCapture log;
    // The states are written before the centre is first asked for, because loading reads them: 15
    // are loaded, and the confirmed one leaves 14.
    GameSettings::SetInt(Id("ringOut"), 2);
    GameSettings::SetInt(Id("twoPlayers"), 1);
    SignIn();
    AchievementCenter* centre = AchievementCenter::get_Instance();
    EXPECT_TRUE(AchievementCenter::loaded);
    EXPECT_EQ(log.CountContaining("AchievementCenter: 15 achievements loaded, 14 kept"), 1);
    EXPECT_EQ(Kept("ringOut"), nullptr);
    ASSERT_NE(Kept("twoPlayers"), nullptr);
    Settle();
    EXPECT_EQ(Reported("twoPlayers"), "100.0\n");
    EXPECT_EQ(Reported("ringOut"), "");
    // An open achievement has no progress to send, so nothing is stored for it.
    EXPECT_EQ(Reported("markedWin"), "");
    EXPECT_EQ(Kept("twoPlayers")->get_State(), 2) << "the platform confirmed it";
    // The dropped achievement's object is counted out after a frame has passed.
    StepFrame();
    EXPECT_EQ(centre->get_transform()->get_childCount(), kAchievementCount - 1);
}

TEST_F(GameComponentsAchievementCenter, AConfirmationIsStoredByTheNextSignInAndTheAchievementIsThenDropped)
{
    SignIn();
    AchievementCenter::get_Instance();
    GameAchievement* won = Kept("narrowWin");
    ASSERT_NE(won, nullptr);
    won->Complete();
    AchievementCenter::ReportAll();
    Settle();
    EXPECT_EQ(Reported("narrowWin"), "100.0\n");
    EXPECT_EQ(won->get_State(), 2);
    // The confirmation has changed the state in memory to 2, while the saved value is still 1
    // until the next sign-in.
    EXPECT_EQ(Saved("narrowWin"), 1);

    // Calls the sign-in callback directly. It saves the confirmed state, and the achievement then
    // leaves the list, so 14 remain.
    AchievementCenter::OnAuthenticated(true);
    EXPECT_EQ(Saved("narrowWin"), 2);
    EXPECT_EQ(Kept("narrowWin"), nullptr);
    EXPECT_EQ(AchievementCenter::get_Instance()->achievements->get_Count(), kAchievementCount - 1);
}

TEST_F(GameComponentsAchievementCenter, ReportAllSkipsProgressZeroAndADebugBuildOrNoSignInSendsNothing)
{
    struct Case
    {
        bool signIn;
        const char* debugBuild;
    };
    // The first case is a release build without a sign-in, the second a signed-in user on a debug
    // build. Either condition alone must stop the report.
    for (const Case& c : {Case {false, "0"}, Case {true, "1"}})
    {
        SCOPED_TRACE(c.debugBuild);
        // The centre of the previous case is dropped, so each case loads the saved states afresh.
        DropCentre();
        if (c.signIn)
            SignIn();
        // Overrides the fixture's release setting for this pass of the loop.
        ScopedArguments build {std::vector<std::string> {"-debug-build", c.debugBuild}};
        GameSettings::SetInt(Id("highScoreWin"), 1);
        AchievementCenter::ReportAll();
        Settle();
        EXPECT_EQ(Reported("highScoreWin"), "");
        EXPECT_EQ(Saved("highScoreWin"), 1);
        EXPECT_EQ(Saved("markedWin"), 0);
    }
}

TEST_F(GameComponentsAchievementCenter, AnObjectWithoutAnAchievementIsLeftOutWithOneError)
{
    AchievementCenter* centre = AchievementCenter::get_Instance();
    // The first access has already loaded the full folder, so those objects are cleared before the
    // small one is loaded.
    centre->DestroyChildren();
    LogLineCapture log;
    // The middle prefab has no achievement component; the two around it show that loading goes on
    // after the error and keeps the order.
    centre->LoadFrom(Folder({InFolder("twoPlayers"), Content::Flow::kBurst, InFolder("ringOut")}));
    EXPECT_EQ(KeptNames(), (std::vector<std::string> {"twoPlayers", "ringOut"}));
    EXPECT_TRUE(AchievementCenter::loaded);
    EXPECT_EQ(log.CountOfType(kLogTypeError), 1);
    EXPECT_EQ(log.CountContaining("carries no achievement"), 1);
    StepFrame();
    EXPECT_EQ(centre->get_transform()->get_childCount(), 2);
}

TEST_F(GameComponentsAchievementCenter, AnEmptyFolderLeavesItUnloadedSoTheNextReportLoadsAgain)
{
    AchievementCenter* centre = AchievementCenter::get_Instance();
    centre->DestroyChildren();
    // Asking for the instance has set the flag, so it is cleared by hand to see whether the empty
    // folder sets it again.
    AchievementCenter::loaded = false;
    centre->LoadFrom(Folder({}));
    EXPECT_FALSE(AchievementCenter::loaded);
    // Reporting loads first when nothing is loaded, this time from the game's own folder with its
    // 15 achievements.
    AchievementCenter::ReportAll();
    EXPECT_TRUE(AchievementCenter::loaded);
    EXPECT_EQ(centre->achievements->get_Count(), kAchievementCount);
}

TEST_F(GameComponentsAchievementCenter, TheCentreIsOneComponentOnOneObjectKeptAcrossLoads)
{
    AchievementCenter* first = AchievementCenter::get_Instance();
    // With a centre in place a second creation must change nothing.
    AchievementCenter::CreateInstance();
    EXPECT_EQ(AchievementCenter::get_Instance(), first);
    QuorlEngine::GameObject* own = first->get_gameObject();
    EXPECT_EQ(Vaxo::StringToUtf8(own->get_name()), Game::AchievementCenterNameText);
    EXPECT_EQ(QuorlEngine::GameObject::Find(Text(Game::AchievementCenterNameText)), own);

    QuorlEngine::GameObject* other = QuorlEngine::GameObject::New(Text("Second Centre"));
    // A second component gives way to the first: its whole object is gone after one frame, and the
    // instance stays the same.
    other->AddComponent<AchievementCenter>();
    StepFrame();
    EXPECT_FALSE(QuorlEngine::Object::op_Implicit(other));
    EXPECT_EQ(AchievementCenter::get_Instance(), first);
}

TEST_F(GameComponentsAchievementCenter, ShowingSignsInFirstAndOpensTheViewOnceSignedIn)
{
    LogLineCapture log;
    // Without a signed-in user this call just starts the sign-in. The view is not opened and the
    // shown event is not logged, even after the sign-in succeeds.
    AchievementCenter::ShowAchievements();
    Settle();
    EXPECT_TRUE(AchievementCenter::IsAuthenticated());
    EXPECT_EQ(m_Root.GetPresentedViewController(), nullptr);
    EXPECT_EQ(log.CountContaining(Game::AchievementsShownEventText), 0);
    EXPECT_EQ(log.CountContaining("AchievementCenter: 15 achievements loaded"), 1) << "the sign-in loaded them once";

    AchievementCenter::ShowAchievements();
    auto* screen = dynamic_cast<GKGameCenterViewController*>(m_Root.GetPresentedViewController());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->viewState(), 1);
    EXPECT_EQ(log.CountContaining(Game::AchievementsShownEventText), 1);
}

TEST_F(GameComponentsAchievementCenter, ReloadsNeitherLeakBusSlotsNorDeliverToDestroyedAchievements)
{
    AchievementCenter* centre = AchievementCenter::get_Instance();
    StepFrame();
    EXPECT_EQ(ListeningAchievements().registered, kAchievementCount);
    // Each reload replaces all 15 achievements. If the old ones kept their slots, the first pass
    // would already count 30.
    for (int reload = 0; reload < 10; ++reload)
    {
        AchievementCenter::Reload();
        StepFrame();
        const AchievementListeners after = ListeningAchievements();
        EXPECT_EQ(after.registered, kAchievementCount) << reload;
        EXPECT_EQ(after.destroyed, 0) << reload;
    }
    LogLineCapture log;
    // Sends a message on the achievements' channel after the ten reloads; a listener whose object
    // was destroyed could raise an exception here.
    Game::MessageDispatcher::SendInt(Game::BusAchievement::kChannel, Game::GameText<Game::FirstPlaceText>(), 0);
    EXPECT_EQ(log.CountOfType(kLogTypeException), 0);
    EXPECT_EQ(centre->get_transform()->get_childCount(), kAchievementCount);
}
}
}
