#include "ScriptingAPI/Component.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
void RegisterComponentClass(const char* image)
{
    Vaxo::Class<Component, Object>(image, "QuorlEngine", "Component");
}
}
