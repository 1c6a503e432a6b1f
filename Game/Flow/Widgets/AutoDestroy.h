#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// Destroys its game object `lifetime` seconds after it starts (the scene sets the lifetime).
struct AutoDestroy : QuorlEngine::MonoBehaviour
{
    float lifetime = 5.0f;

    void Start();
};

void RegisterAutoDestroyClass(const char* image);
}
