#pragma once
#include <cstdint>

#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// The component that brings the game up in the game's scene and steps it every frame. Awake:
// the save data, one fixed landscape orientation that never rotates, the screen metrics (so they
// are measured before anything lays the screen out) and 60 frames a second; start: no
// immediate-mode GUI and the orientation once more. Each frame it delivers the message bus's due
// messages, after the frame's input has been read.
struct GameStartup : QuorlEngine::MonoBehaviour
{
    static constexpr int32_t kTargetFrameRate = 60;

    void Awake();
    void Start();
};

void RegisterGameStartupClass(const char* image);
}
