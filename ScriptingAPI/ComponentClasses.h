#pragma once
#include "ScriptingAPI/Object.h"

// The engine classes script components derive from. Their members come with the component API;
// here they give script classes their place in the class tree (a MonoBehaviour's script class
// derives from MonoBehaviour).
namespace QuorlEngine
{
struct Component : Object {};
struct Behaviour : Component {};
struct MonoBehaviour : Behaviour {};

void RegisterComponentClasses(const char* image);
}
