#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"

// Switches the scene's group of game objects on or off together, from the last to the first; a
// null element stops the walk there with a null reference, the earlier ones unchanged.
namespace Game
{
struct ObjectGroupSwitch : QuorlEngine::MonoBehaviour
{
    VArrayOf<QuorlEngine::GameObject*>* objects;

    void SetAllActive(bool active);
};

// The walk both group components share.
void SetActiveBackwards(VArrayOf<QuorlEngine::GameObject*>* objects, bool active);

void RegisterObjectGroupSwitchClass(const char* image);
}
