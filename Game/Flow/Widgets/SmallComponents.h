#pragma once
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/Vectors.h"

namespace Game
{
// Turns its transform by `speed` degrees a second about x, y and z, in its own space.
struct Spinner : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Vector3 speed;
    void Update();
};

// Halves its object's scale at its start on a screen exactly 480 pixels wide.
struct HalfScaleOnSmallScreen : QuorlEngine::MonoBehaviour
{
    static constexpr int32_t kSmallScreenWidth = 480;
    void Start();
};

void RegisterSmallComponentClasses(const char* image);
}
