#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

// Keeps its game object through scene loads from the moment it starts.
namespace Game
{
struct PersistAcrossScenes : QuorlEngine::MonoBehaviour
{
    void Start();
};

void RegisterPersistAcrossScenesClass(const char* image);
}
