#pragma once
#include "ScriptingAPI/Behaviour.h"
#include "ScriptingAPI/Component.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/Transform.h"

// Game objects and the engine classes of components: a MonoBehaviour's script class derives from
// MonoBehaviour, which derives from Behaviour and Component; Transform derives from Component.
namespace QuorlEngine
{
void RegisterComponentClasses(const char* image);
}
