#include "Classes/ShellFlags.h"

ShellFlags& GetShellFlags()
{
    static ShellFlags flags;
    return flags;
}
