#include "ScriptingAPI/ComponentClasses.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
void RegisterComponentClasses(const char* image)
{
    Vaxo::Class<Component, Object>(image, "QuorlEngine", "Component");
    Vaxo::Class<Behaviour, Component>(image, "QuorlEngine", "Behaviour");
    Vaxo::Class<MonoBehaviour, Behaviour>(image, "QuorlEngine", "MonoBehaviour");
}
}
