#pragma once
#include "ScriptingAPI/Color.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Turns the screen's taps into messages: each touch that begins away from the gallery's arrows
// sends "OnTapped" with the tap's number to `target`, which need not know who taps it.
struct TapMessenger : QuorlEngine::MonoBehaviour
{
    QuorlEngine::GameObject* target;
    int32_t taps;

    void Update();
};

// Receives "OnTapped": takes `tappedColour` on its renderer's own material and logs the tap.
struct TapTarget : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Color tappedColour;

    void OnTapped(int32_t tap);
};

void RegisterTapMessenger(const char* image);
}
