#pragma once
#include <initializer_list>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Objects/Services/ComponentRequest.h"

class GameObject;
namespace Quorl
{
class Component;
}
using Component = Quorl::Component;

// Every way of putting a component on a game object. The whole set of components to add (the
// requested one and what it requires) is checked before anything is created; required ones are
// created first. Refusals are written into the optional error text, never logged.
Component* AddComponent(GameObject& gameObject, ClassID classID, ManagedClassPtr scriptClass, EngineString* error);
// Accepts "QuorlEngine." before the class name; script classes are found by name.
Component* AddComponentByName(GameObject& gameObject, const char* className, EngineString* error);
// Adds each in order; a failure is logged and the next name is tried.
void AddComponentsByName(GameObject& gameObject, std::initializer_list<const char*> classNames);

// (No component derives from the class, or it allows several) and no component conflicts with it.
bool CanAddComponent(GameObject& gameObject, ClassID classID);

// A new active game object with the named components, e.g. "New Game Object" with "Transform".
GameObject* CreateGameObject(const char* name, std::initializer_list<const char*> classNames);
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, int hideFlags,
                                          std::initializer_list<const char*> classNames);
// The scripting API's new GameObject(name): "New Game Object" when no name is given.
GameObject* CreateGameObjectForScript(const char* name);
