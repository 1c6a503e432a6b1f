#pragma once
#include <cstdint>

#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// Shows on its object's GUIText, every `updateInterval` seconds, the mean over that time of the
// game time divided by the frame time (a developer's figure, not a frame rate). Without a GUIText
// it says so once and switches itself off.
struct FrameStatDisplay : QuorlEngine::MonoBehaviour
{
    float updateInterval = 0.5f;
    float accum;
    int32_t frames;
    float timeLeft;

    void Start();
    void Update();
};

void RegisterFrameStatDisplayClass(const char* image);
}
