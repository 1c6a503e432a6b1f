/*
 * Logs the screen metrics, a launch count and a stored flag one time, and takes a screenshot if
 * the command line asks for it. The work sits in the first update, and a field on the component
 * keeps later frames out. The count and the flag outlive the run, so what is logged depends on
 * earlier runs.
 */
#include "Tools/DemoBundle/ToolkitProbe.h"

#include "Game/Services/GameSettings.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/ScreenshotTool.h"
#include "Game/Flow/Widgets/StoredFlag.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Screen.h"

using namespace Vaxo::Literals;

void Demo::ToolkitProbe::Update()
{
    if (reported)
        return;
    // Set before the work, because the method can also leave early further down.
    reported = true;
    using Game::ScreenMetrics;
    QuorlEngine::Debug::LogFormat(u"ToolkitProbe: scale {0:0.####} virtual {1:0.##}x{2:0.##}, reference {3}x{4}, half height {5:0.##}, memory {6} MB"_vs,
                                  Vaxo::BoxedArguments(ScreenMetrics::scale, ScreenMetrics::virtualWidth, ScreenMetrics::virtualHeight, ScreenMetrics::refWidth,
                                                       ScreenMetrics::refHeight, ScreenMetrics::halfHeight, ScreenMetrics::memoryMB));
    VString* launchKey = u"ToolkitProbeLaunches"_vs;
    // A stored 4 is logged as launch 5 and written back as 5.
    const int32_t launch = Game::GameSettings::GetInt(launchKey) + 1;
    Game::GameSettings::SetInt(launchKey, launch);
    // The flag is read before the next line sets it; the other way round it would say nothing
    // about earlier runs.
    QuorlEngine::Debug::LogFormat(u"ToolkitProbe: launch {0}, menu seen before {1}"_vs, Vaxo::BoxedArguments(launch, Game::StoredFlag::Get()));
    Game::StoredFlag::Set(true);
    if (!HasCommandLineArg("toolkit-screenshot"))
        return;
    Game::ScreenshotTool::Capture();
    // The name is worked out from the current screen size, as Capture hands none back here.
    QuorlEngine::Debug::LogFormat(u"ToolkitProbe: screenshot {0}"_vs,
                                  Vaxo::BoxedArguments(Game::ScreenshotTool::FileName(QuorlEngine::Screen::get_width(), QuorlEngine::Screen::get_height())));
}

void Demo::RegisterToolkitProbe(const char* image)
{
    Vaxo::Class<ToolkitProbe, QuorlEngine::MonoBehaviour>(image, "Demo", "ToolkitProbe")
        .Field<&ToolkitProbe::reported>("reported", kVFieldAttrPrivate).NonSerialized();
}
