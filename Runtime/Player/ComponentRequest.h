#pragma once
#include <vector>

#include "Runtime/Objects/ObjectTypes.h"

// A managed script class, opaque to the engine side of component handling.
using ScriptingClassPtr = const void*;

// One component to create: a ClassID, with the script class for script components.
struct ComponentRequest
{
    ClassID classID;
    ScriptingClassPtr scriptClass;
};

using ComponentRequestList = std::vector<ComponentRequest>;
