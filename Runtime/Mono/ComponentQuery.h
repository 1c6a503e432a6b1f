#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"

class GameObject;

// Which way a recursive component search walks from its start object.
enum ComponentQueryDirection : int32_t
{
    kComponentQueryChildren = 0,
    kComponentQueryParents = 1,
};

// One search for components by System.Type, as the GetComponent family of the scripting API asks
// it: the start object alone or with its children or parents, the first match or all of them.
struct ComponentQuery
{
    GameObject* gameObject = nullptr;
    ManagedObjectPtr systemType = nullptr;
    // A List<T> to fill instead of returning an array; null for an array.
    ManagedObjectPtr resultList = nullptr;
    bool recursive = false;
    bool single = false;
    bool includeInactive = false;
    ComponentQueryDirection direction = kComponentQueryChildren;
    // The result array's element class: the searched class, else QuorlEngine.Component.
    bool typedArray = false;
};

// The single match's wrapper, a new array of the matches, or null (a list was filled, or nothing
// was found in single mode). A null type raises System.ArgumentException "Type cannot be null.".
ManagedObjectPtr FindComponentsByQuery(const ComponentQuery& query);
// GetComponent on one game object: engine classes by their ClassID, others through the query.
ManagedObjectPtr GetComponentFastPath(GameObject& gameObject, ManagedObjectPtr systemType);
