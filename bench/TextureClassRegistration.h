#pragma once
#include "Runtime/Graphics/RegisterGraphicsClasses.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"

// The object and texture classes, registered once per benchmark program.
inline void RegisterTextureClassesOnce()
{
    static bool registered = false;
    if (registered)
        return;
    RegisterObjectClasses();
    RegisterMonoClasses();
    RegisterGraphicsClasses();
    ClassRegistry::InitializeAllClasses();
    registered = true;
}
