#pragma once
#include <cstdint>

#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// The component that brings the game up in the game's scene. Awake: one fixed landscape
// orientation that never rotates, the screen metrics (so they are measured before anything lays
// the screen out) and 60 frames a second; start: no immediate-mode GUI and the orientation once
// more.
struct GameStartup : QuorlEngine::MonoBehaviour
{
    static constexpr int32_t kTargetFrameRate = 60;

    void Awake();
    void Start();
};

void RegisterGameStartupClass(const char* image);
}
