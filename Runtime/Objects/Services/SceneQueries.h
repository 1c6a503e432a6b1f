#pragma once
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;
class GameObject;
struct ComponentMessage;
struct MessageData;
namespace Quorl
{
class Component;
}
using Component = Quorl::Component;

// Sends the message to every game object alive and active in its hierarchy when the walk reaches
// it; the set of game objects is taken before the first delivery.
void SendMessageToEveryActiveGameObject(const ComponentMessage& message, MessageData* data);
// Appends every active game object with the tag, in the order they joined the tagged list.
void FindGameObjectsWithTag(uint16_t tag, std::vector<GameObject*>& out);

// For ClassID 114 the first script component whose script class is the given one or derives from
// it; otherwise the first component derived from the ClassID.
Component* FindComponentOfClassOrScript(GameObject& gameObject, ClassID classID, ManagedClassPtr scriptClass);
// The component of exactly the ClassID on the game object or the nearest ancestor that has one.
Component* FindComponentInParentsByExactClassID(GameObject& gameObject, ClassID classID);

// "Name (QuorlEngine.Class)", or with the script's full class name for script components; "null".
EngineString GetObjectDescription(const Object* object);
// Names from the root down to the object, separated by "/"; "" for objects outside the scene.
EngineString GetHierarchyPath(const Object& object);
// "Scene hierarchy path \"path\"", or "" when there is no path.
EngineString FormatHierarchyPathForMessage(const Object& object);
