/*
 * Keeps the installed content loader as an unowned pointer, with a static default behind it so
 * callers always get a usable reference, and stores the start-up scene's name.
 */
#include "Runtime/Player/Startup/PlayerContentLoader.h"

namespace
{
PlayerContentLoader s_DefaultLoader;
PlayerContentLoader* s_Loader = nullptr;
std::string s_StartupSceneName;
}

PlayerContentLoader& GetPlayerContentLoader()
{
    return s_Loader != nullptr ? *s_Loader : s_DefaultLoader;
}

void InstallPlayerContentLoader(PlayerContentLoader* loader)
{
    s_Loader = loader;
}

void SetStartupSceneName(const std::string& name)
{
    s_StartupSceneName = name;
}

const std::string& GetStartupSceneName()
{
    return s_StartupSceneName;
}
