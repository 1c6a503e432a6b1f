#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// Allocates an object with the given label and runs its constructor; abstract classes answer null.
using ObjectFactory = Object* (*)(MemoryLabel label, ObjectCreationMode mode);

// A class's place in the depth-first numbering of the class tree: its pre-order position and the
// size of its subtree, itself included. A ClassID without a record has {INT_MIN, 0}.
struct ClassDescendantRange
{
    int32_t start;
    int32_t count;
};

// One per class, owned by the class; the registry keeps pointers to it.
struct ClassRecord
{
    const ClassRecord* base = nullptr;
    ObjectFactory factory = nullptr;
    const char* name = "";
    ClassID classID = kClassIDUnknown;
    int32_t instanceSize = 0;
    ClassDescendantRange descendants = {0, 0};
    bool isAbstract = false;
    // Whether the class or a base below Object overrides OnPostLoad: passes that only post-load
    // objects skip classes whose hook is Object's empty one.
    bool hasPostLoad = true;
};
