#include "Runtime/Shaders/RegisterShaderClasses.h"

#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Shaders/Material.h"

void RegisterShaderClasses()
{
    QueueClassRegistrationOf<Material>();
}
