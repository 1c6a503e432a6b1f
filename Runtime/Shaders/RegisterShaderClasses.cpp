/*
 * Queues Material, Shader and ScriptMapper with the class registry; Material uses the explicit
 * call because it also passes its own startup and shutdown functions.
 */
#include "Runtime/Shaders/RegisterShaderClasses.h"

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

void RegisterShaderClasses()
{
    ClassRegistry::QueueClassRegistration(Material::kClassID, &Material::InitClassRecord, &MaterialClassStartup, nullptr,
                                          &MaterialClassShutdown);
    QueueClassRegistrationOf<Shader>();
    QueueClassRegistrationOf<ScriptMapper>();
}
