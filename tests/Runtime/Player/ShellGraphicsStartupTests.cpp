/*
 * Runs the graphics start for API numbers without a device and expects the process to exit with
 * code 1 and the failure text.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Player/Startup/PlayerGfxDeviceFacts.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
// Console prints go to standard error too, where the death test reads them.
int PrintToStandardError(int, const char* format, va_list args)
{
    std::vfprintf(stderr, format, args);
    return 1;
}

// Called inside EXPECT_EXIT, so it runs in a child process and the hook and facts never reach the
// parent.
void StartGraphicsWithApi(int api)
{
    SetConsolePrintHook(&PrintToStandardError);
    InstallPlayerGfxDeviceFacts();
    ShellSetSelectedRenderingAPI(api);
    ShellInitEngineGraphics();
}
}

TEST(ShellGraphicsStartupDeathTest, NoDeviceForTheSelectedApiExitsWithTheStageText)
{
    for (int api : { int(kShellRenderingAPINone), 1, 5 })
        EXPECT_EXIT(StartGraphicsWithApi(api), ::testing::ExitedWithCode(1), "   gfx device intialization failed\n") << api;
}
