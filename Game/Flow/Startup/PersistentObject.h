#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

namespace Game
{
// Keeps the game object that carries it through every later scene load.
struct PersistentObject : QuorlEngine::MonoBehaviour
{
    void Awake();
};

void RegisterPersistentObjectClass(const char* image);
}
