#include "ScriptingAPI/ComponentClasses.h"

namespace QuorlEngine
{
void RegisterComponentClasses(const char* image)
{
    RegisterComponentClass(image);
    RegisterBehaviourClass(image);
    RegisterMonoBehaviourClass(image);
}
}
