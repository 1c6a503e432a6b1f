#include "ThemesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Core/GameTheme.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/App/UITouch.h"
#include "Platform/App/UIView.h"
#include "Platform/Prefs/PrefsStore.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "ScriptingAPI/Resources.h"
#include "tests/TestSupport/GameBundleEnvironment.h"

namespace themetests
{
namespace
{
// Frames for the boot scene, the stage's start-up and the menu's coming up.
constexpr int kMaxBootFrames = 240;
constexpr float kScreenWidth = 960.0f;
constexpr float kScreenHeight = 640.0f;
// The touch platform the player reports.
constexpr int32_t kTouchPlatform = 8;
// The game state's command channel.
constexpr int32_t kGameCommandChannel = 3;

int32_t s_Loads = 0;
std::vector<std::string> s_LoadedPaths;
std::string s_AnsweredPath;
QuorlEngine::Object* s_Answer = nullptr;
const Vaxo::StaticRoot kAnswerRoot {&s_Answer};

QuorlEngine::Object* CountLoad(VString* path, QuorlEngine::Object* loaded)
{
    ++s_Loads;
    const std::string text = Vaxo::StringToUtf8(path);
    s_LoadedPaths.push_back(text);
    if (s_Answer != nullptr && text == s_AnsweredPath)
        return s_Answer;
    return loaded;
}

bool MenuIsUp() { return Game::GameState::menuScreen != nullptr && Game::GameState::menuScreen->initialised; }

// The preferences of a player who has seen the menu: the game state opens it at start.
void SeedMenuSeen(const std::string& home)
{
    PrefsStore store;
    ASSERT_TRUE(store.Open(home + "/Library/Preferences/UserDefaults.sqlite"));
    store.Set(Game::MenuSeenKey, PrefsValue::Integer(1));
    store.Set(Game::FirstGamePlayedKey, PrefsValue::Integer(1));
    ASSERT_TRUE(store.Commit());
}

class ThemesWorld : public scriptworld::GameBundleEnvironment
{
public:
    ThemesWorld() : GameBundleEnvironment("Game_Flow_Themes_tests", &CountLoad) {}

protected:
    void Prepare(const std::string& home) override { SeedMenuSeen(home); }

    void Started() override
    {
        // The player's own screen, before the stage's start-up measures it.
        scriptworld::ReportLandscapeScreen(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
        for (int frame = 0; frame < kMaxBootFrames && !MenuIsUp(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(MenuIsUp()) << "the menu did not come up";
        // The menu's coming up unloads the assets nobody holds, a frame later.
        StepFrames(2);
        Game::MessageDispatcher::traceDeliveries = true;
    }
};

const auto* const s_World = ::testing::AddGlobalTestEnvironment(new ThemesWorld);

// Every test starts from theme 0 with the menu's main screen up and nothing pending on the bus.
class ThemesWorldReset : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        AnswerPathWith("", nullptr);
        if (!MenuIsUp())
            ReopenMenu();
        Game::GameTheme::SetTheme(0);
        Game::GameTheme::index = 0;
        Menu()->EnterMainMenu();
        Game::MessageDispatcher::CancelAllPending();
        StepFrames(1);
        ResetLoadCount();
    }
};

const bool s_ResetAfterEachTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ThemesWorldReset);
    return true;
}();
}

void StepFrames(int count) { scriptworld::StepPlayerFrames(count, kFrameSeconds); }

void StepFor(double seconds) { StepFrames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }

int32_t LoadsCounted() { return s_Loads; }

int32_t LoadsOfPrefix(const std::string& prefix)
{
    int32_t count = 0;
    for (const std::string& path : s_LoadedPaths)
        count += path.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

void ResetLoadCount()
{
    s_Loads = 0;
    s_LoadedPaths.clear();
}

void AnswerPathWith(const std::string& path, QuorlEngine::Object* object)
{
    s_AnsweredPath = path;
    s_Answer = object;
}

// A frame that starts with its snapshot of the device's touches, as the player's frames do.
void StepTouchFrame()
{
    ShellBeginFrame();
    StepFrames(1);
}

void TapScreenPixel(float x, float y)
{
    UIView view {CGRect {{0, 0}, {kScreenWidth, kScreenHeight}}};
    ShellSetMainTouchView(&view);
    Game::TouchInput::platformOverride = kTouchPlatform;
    auto finger = std::make_shared<UITouch>();
    finger->SetView(&view);
    const CGPoint point {x, kScreenHeight - y};
    finger->Begin(point, 0.0);
    ShellTouchesBegan({finger}, {finger});
    StepTouchFrame();
    StepTouchFrame();
    finger->Update(UITouchPhase::kEnded, point, 2.0 * kFrameSeconds);
    ShellTouchesEnded({finger}, {});
    StepTouchFrame();
    StepTouchFrame();
    Game::TouchInput::platformOverride = -1;
    ShellSetMainTouchView(nullptr);
}

Game::SceneRoot* Menu() { return Game::GameState::menuScreen; }

VObject* CurrentMenuScreen() { return Menu()->states->get_CurrentState(); }

// The way back a game takes: the quit command, on which the game state opens the menu and marks
// it open, so its frames run again and its buttons hear taps.
void ReopenMenu()
{
    Game::MessageDispatcher::CancelAllPending();
    Game::MessageDispatcher::Send(kGameCommandChannel, Game::GameText<Game::GameQuitText>());
    Menu()->EnterMainMenu();
    StepFrames(1);
}
}
