/*
 * Hands out the installed content loader, or the built-in default while the installed pointer is
 * null.
 */
#include "Runtime/Player/PlayerContentLoader.h"

namespace
{
PlayerContentLoader s_DefaultLoader;
PlayerContentLoader* s_Loader = nullptr;
}

PlayerContentLoader& GetPlayerContentLoader()
{
    return s_Loader != nullptr ? *s_Loader : s_DefaultLoader;
}

void InstallPlayerContentLoader(PlayerContentLoader* loader)
{
    s_Loader = loader;
}
