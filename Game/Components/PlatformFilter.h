#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"

// Hides the scene's group of game objects when it starts on a platform its list does not name;
// an empty list means every platform.
namespace Game
{
struct PlatformFilter : QuorlEngine::MonoBehaviour
{
    VArrayOf<QuorlEngine::GameObject*>* objects;
    VList<int32_t>* platforms;

    void Start();
};

void RegisterPlatformFilterClass(const char* image);
}
