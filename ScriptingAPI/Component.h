#pragma once
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
// QuorlEngine.Component: the base of every component seen from scripts. Its members come with
// the component API; script components need the class in their chain of bases.
struct Component : Object
{
};

void RegisterComponentClass(const char* image);
}
