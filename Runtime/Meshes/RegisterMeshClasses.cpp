#include "Runtime/Meshes/RegisterMeshClasses.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

void RegisterMeshClasses()
{
    QueueClassRegistrationOf<Mesh>();
}
