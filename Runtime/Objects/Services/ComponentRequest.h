#pragma once
#include <vector>

#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

// One component to create: a ClassID, with the script class for script components.
struct ComponentRequest
{
    ClassID classID;
    ManagedClassPtr scriptClass;
};

using ComponentRequestList = std::vector<ComponentRequest>;
