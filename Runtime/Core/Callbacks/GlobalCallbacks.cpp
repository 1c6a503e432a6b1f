#include "Runtime/Core/Callbacks/GlobalCallbacks.h"

namespace
{
// Constant-initialised, so every array is empty before any static constructor runs.
constinit GlobalCallbacks g_GlobalCallbacks;
}

GlobalCallbacks& GlobalCallbacks::Get()
{
    return g_GlobalCallbacks;
}
