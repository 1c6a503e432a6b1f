#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
struct Object;

// The player's resources by path (a static class).
struct Resources : VObject
{
    // The first resource at the path (case and separators as stored) whose object is of the type,
    // or its game object's component of the type; null when none.
    static Object* Load(VString* path, VObject* systemType);
    // Any object at the path.
    static Object* Load(VString* path);
    static VArrayOf<Object*>* LoadAll(VString* path, VObject* systemType);
};

void RegisterResourcesClass(const char* image);
}
