/*
 * Chooses where a URL goes: to the installed opener if there is one, else to xdg-open when the
 * running application is not headless, else to the log.
 */
#include "Platform/App/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "Platform/App/UIApplication.h"
#include "Runtime/Core/Logging/LogAssert.h"

extern char** environ;

namespace
{
DesktopOpener s_DesktopOpener;

// The opener's own child is reaped at once; the program it starts lives on by itself.
bool RunXdgOpen(const std::string& url)
{
    char program[] = "xdg-open";
    std::string argument = url;
    char* const arguments[] = { program, argument.data(), nullptr };
    pid_t child = 0;
    // posix_spawnp searches PATH and returns an error number rather than -1, so any nonzero value
    // means nothing was started.
    if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0)
        return false;
    int status = 0;
    // Blocks until the child ends; death by a signal counts as failure, like a nonzero exit code.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}

bool OpenWithDesktop(const std::string& url)
{
    if (s_DesktopOpener)
        return s_DesktopOpener(url);
    const UIApplication* application = UIApplication::SharedApplication();
    if (application != nullptr && !application->IsHeadless())
        return RunXdgOpen(url);
    LogString(("Opening '" + url + "': no desktop to open it on (headless)").c_str());
    return true;
}

void SetDesktopOpener(DesktopOpener opener)
{
    s_DesktopOpener = std::move(opener);
}
