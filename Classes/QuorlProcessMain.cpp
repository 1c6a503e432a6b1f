#include "Classes/QuorlProcessMain.h"

#include <csignal>

#include "Classes/QuorlAppController.h"
#include "Platform/App/UIApplication.h"
#include "Platform/Device/BuildFeatureFlags.h"
#include "Platform/Device/PlatformInfo.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Startup/DeterministicRun.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
// Stands for the program's constant data, whose address the start-up line shows.
const char kProgramConstants[] = "quorl";
}

int QuorlProcessMain(int argc, char** argv)
{
    InitPlatformInfo();
    ShellInitRuntime(argc, argv);
    // A run that must repeat prints no address.
    if (!IsDeterministicRun())
        PrintConsoleVerbose("-> registered mono modules %p\n", static_cast<const void*>(kProgramConstants));
    ApplyBuildFeatureFlags();
    std::signal(SIGPIPE, SIG_IGN);
    QuorlAppController::RegisterClass();
    return UIApplicationMain(argc, argv, nullptr, QuorlAppController::kClassName);
}
