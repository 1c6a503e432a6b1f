#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// A prop that starts at a random turn about its own y axis and keeps turning a little over four
// degrees a frame.
struct SpinningProp : QuorlEngine::MonoBehaviour
{
    void Start();
    void Update();
};

void RegisterSpinningPropClass(const char* image);
}
