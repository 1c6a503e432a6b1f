#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

class GameObject;
class Object;

// Which loaded objects a search by managed type sees.
enum FindObjectsMode : int32_t
{
    // Every loaded object, assets included, except those hidden from searches (HideFlags 4).
    kFindObjectsIncludingAssets = 0,
    // Objects of the loaded scenes in use: no assets, nothing inactive.
    kFindSceneObjects = 1,
};

// The native work behind the scripting API's object lifetime calls. Failures are logged and answer
// null; none raises.

// A delay of 0 or less switches off the behaviours at once (a game object's own and its direct
// children's) and destroys at the next delayed-call pass.
void DestroyObjectFromScript(InstanceID instanceID, float delay);
void DestroyObjectImmediateFromScript(Object* object);

ManagedObjectPtr CreateScriptableObjectFromType(ManagedObjectPtr systemType, bool awake);
ManagedObjectPtr CreateScriptableObjectFromName(const char* className);
// `new` on a scriptable-object class: the object under construction becomes the instance.
void CreateScriptableObjectForConstructor(ManagedObjectPtr instance);

// A new array of the searched class; null with an error when the type is no engine object type.
ManagedObjectPtr FindAllObjectsOfType(ManagedObjectPtr systemType, FindObjectsMode mode);
// 114 for script classes, an engine class's own ClassID, -1 for classes outside QuorlEngine.Object.
ClassID GetClassIDForManagedType(ManagedClassPtr klass);
// A component by engine class name or by script class name ("Space.Name" or "Name").
ManagedObjectPtr GetComponentByClassName(GameObject& gameObject, const char* name);
