#pragma once
#include "ScriptingAPI/ScriptableObject.h"

namespace QuorlEngine
{
// QuorlEngine.StateMachineBehaviour: the base of scripts that animator states run. Its message
// handlers take the animator's managed types and come with them.
struct StateMachineBehaviour : ScriptableObject
{
};

void RegisterStateMachineBehaviourClass(const char* image);
}
