#include "Game/Sprites/ScreenMetrics.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "TestSupport/GameScriptWorld.h"
#include "WidgetTestScene.h"

namespace
{
class ScreensWorld : public scriptworld::GameScriptWorldEnvironment
{
public:
    ScreensWorld() : GameScriptWorldEnvironment("ScreensBundle", "Game_Screens_tests", widgettests::kTestImage, &widgettests::RegisterScreensTestsImage) {}

protected:
    void Started() override
    {
        constexpr int kLandscapeOrientation = 3;
        ShellUpdateScreenSize(widgettests::kScreenWidth, widgettests::kScreenHeight, kLandscapeOrientation);
        ShellSetRenderSize(widgettests::kScreenWidth, widgettests::kScreenHeight);
        scriptworld::StepPlayerFrames(1, widgettests::kFrameSeconds);
        // The widgets' base scale, as the start-up's screen measure leaves it.
        Game::ScreenMetrics::buttonBaseScale = 1.0f;
    }
};

const auto* const s_ScreensWorld = ::testing::AddGlobalTestEnvironment(new ScreensWorld());
}
