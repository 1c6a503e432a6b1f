#include "Tools/DemoBundle/ToolkitProbe.h"

#include "Game/Flow/Startup/GameSettings.h"
#include "Game/Flow/Startup/ScreenMetrics.h"
#include "Game/Flow/Widgets/ScreenshotTool.h"
#include "Game/Flow/Widgets/StoredFlag.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Screen.h"
#include "Tools/DemoBundle/LogArguments.h"

namespace
{
constexpr char kLaunchCountKey[] = "ToolkitProbeLaunches";

void Tell(const char* format, std::initializer_list<VObject*> values) { QuorlEngine::Debug::LogFormat(Vaxo::NewStringUtf8(format), Demo::LogArguments(values)); }
}

void Demo::ToolkitProbe::Update()
{
    if (reported)
        return;
    reported = true;
    using Game::ScreenMetrics;
    Tell("ToolkitProbe: scale {0:0.####} virtual {1:0.##}x{2:0.##}, reference {3}x{4}, half height {5:0.##}, memory {6} MB",
         { Boxed(ScreenMetrics::scale), Boxed(ScreenMetrics::virtualWidth), Boxed(ScreenMetrics::virtualHeight), Boxed(ScreenMetrics::refWidth),
           Boxed(ScreenMetrics::refHeight), Boxed(ScreenMetrics::halfHeight), Boxed(ScreenMetrics::memoryMB) });
    VString* launchKey = Vaxo::NewStringUtf8(kLaunchCountKey);
    const int32_t launch = Game::GameSettings::GetInt(launchKey) + 1;
    Game::GameSettings::SetInt(launchKey, launch);
    Tell("ToolkitProbe: launch {0}, menu seen before {1}", { Boxed(launch), Boxed(Game::StoredFlag::Get()) });
    Game::StoredFlag::Set(true);
    if (!HasCommandLineArg("toolkit-screenshot"))
        return;
    Game::ScreenshotTool::Capture();
    Tell("ToolkitProbe: screenshot {0}", { reinterpret_cast<VObject*>(Game::ScreenshotTool::FileName(QuorlEngine::Screen::get_width(), QuorlEngine::Screen::get_height())) });
}

void Demo::RegisterToolkitProbe(const char* image)
{
    Vaxo::Class<ToolkitProbe, QuorlEngine::MonoBehaviour>(image, "Demo", "ToolkitProbe")
        .Field<&ToolkitProbe::reported>("reported", kVFieldAttrPrivate).NonSerialized()
        .Method<&ToolkitProbe::Update>("Update");
}
