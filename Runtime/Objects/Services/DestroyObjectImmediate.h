#pragma once
#include "Runtime/Core/Strings/EngineString.h"

class Object;
class GameObject;
namespace Quorl
{
class Component;
}
using Component = Quorl::Component;

enum DestroyObjectFlags : int
{
    kDestroyObjectChecked = 0,
    // Engine code removing components it owns: the dependency check is skipped.
    kDestroyObjectSkipDependencyCheck = 1,
};

// Destroys the object at once, or logs why it may not be destroyed now. A game object goes with
// its whole hierarchy.
void DestroyObjectImmediate(Object* object, int flags = kDestroyObjectChecked);
// Whether no other component of its game object still requires it; the reason goes into error.
bool CanRemoveComponent(Component& component, EngineString* error);
// Two passes over the hierarchy: will-destroy calls parents first, then freeing children first.
void DestroyGameObjectHierarchy(GameObject& root);
