#pragma once
#include "Tools/ContentGenerator/GameBundle.h"

// The engine's classes and the game's script images, started once for the content tests that
// describe or build files.
inline void StartContentScriptingOnce()
{
    static const bool started = (StartContentScripting(), true);
    (void)started;
}
