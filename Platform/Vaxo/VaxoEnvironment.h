#pragma once

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// System.Environment: what the process was started with.
struct VSystemEnvironment : VObject
{
    // The engine's command line as stored at start-up, the program path first and the engine's
    // own switches included; empty before the command line is stored.
    static VArrayOf<VString*>* GetCommandLineArgs();
};

namespace Vaxo
{
void RegisterEnvironmentClass(const char* image);
}
