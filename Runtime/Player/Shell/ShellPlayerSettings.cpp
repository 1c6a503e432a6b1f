/*
 * Reads each player setting the shell asks for from the settings service at the moment of the
 * call; nothing is kept here between calls.
 */
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

int ShellGetAppInBackgroundBehavior()
{
    return GetPlayerSettingsService().GetAppInBackgroundBehavior();
}

bool ShellGetDisableDepthAndStencilBuffers()
{
    return GetPlayerSettingsService().GetDisableDepthAndStencilBuffers();
}

bool ShellGetUseOSAutorotation()
{
    return GetPlayerSettingsService().GetUseOSAutorotation();
}

int ShellGetAccelerometerFrequency()
{
    return GetPlayerSettingsService().GetAccelerometerFrequency();
}
