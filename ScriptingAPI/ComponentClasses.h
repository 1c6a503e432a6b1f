#pragma once
#include "ScriptingAPI/Behaviour.h"
#include "ScriptingAPI/Component.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The engine classes script components derive from: a MonoBehaviour's script class derives from
// MonoBehaviour, which derives from Behaviour and Component.
namespace QuorlEngine
{
void RegisterComponentClasses(const char* image);
}
