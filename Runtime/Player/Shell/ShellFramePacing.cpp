/*
 * Turns the scripts' target frame rate into the shell's pace: -1 or 0 gives 30, 45 stays 45, 120
 * becomes 60.
 */
#include <algorithm>

#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
constexpr int kMaxShellFrameRate = 60;
// The rate when scripts asked for none.
constexpr int kDefaultShellFrameRate = 30;
}

int ShellGetTargetFrameRate()
{
    const int requested = GetTargetFrameRate();
    if (requested < 1)
        return kDefaultShellFrameRate;
    return std::min(requested, kMaxShellFrameRate);
}
