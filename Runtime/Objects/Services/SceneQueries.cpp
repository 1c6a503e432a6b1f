/*
 * Answers questions about the live scene: which game objects carry a tag, which component sits on
 * an object or its ancestors, and how an object is named in messages. It also broadcasts messages
 * to active game objects. The object lists and the instance ID map are read at call time and
 * nothing is kept here between calls. Questions about script classes go through the installed
 * script access, which may be absent.
 */
#include "Runtime/Objects/Services/SceneQueries.h"

#include "Runtime/Objects/ActiveGameObjectLists.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Objects/Services/ScriptComponentAccess.h"

namespace
{
const GameObject* GameObjectOf(const Object& object)
{
    // The class checks make the static casts valid; other kinds of object give null, which
    // GetHierarchyPath turns into an empty path.
    if (object.IsDerivedFromClass(kClassIDGameObject))
        return static_cast<const GameObject*>(&object);
    if (object.IsDerivedFromClass(kClassIDComponent))
        return static_cast<const Component&>(object).GetGameObjectPtr();
    return nullptr;
}
}

void SendMessageToEveryActiveGameObject(const ComponentMessage& message, MessageData* data)
{
    // IDs rather than pointers are collected, because a handler may destroy game objects later in
    // the list; such an ID then finds nothing and is skipped, while a kept pointer would dangle.
    std::vector<InstanceID> ids;
    Object::FindAllObjectIDsOfClass(kClassIDGameObject, ids, false);
    for (InstanceID id : ids)
    {
        Object* object = GetInstanceIDMap().Find(id);
        if (object == nullptr)
            continue;
        auto* gameObject = static_cast<GameObject*>(object);
        // Checked at delivery, so a game object deactivated by an earlier handler gets nothing.
        if (gameObject->IsActiveInHierarchy())
            gameObject->SendMessage(message, data);
    }
}

void FindGameObjectsWithTag(uint16_t tag, std::vector<GameObject*>& out)
{
    const ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    if (lists == nullptr)
        return;
    lists->tagged.ForEach([&](GameObject& gameObject) {
        if (gameObject.GetTag() == tag)
            out.push_back(&gameObject);
        // Keeps the walk going after a match.
        return true;
    });
}

Component* FindComponentOfClassOrScript(GameObject& gameObject, ClassID classID, ManagedClassPtr scriptClass)
{
    // Script components share one ClassID, so they have to be told apart by script class instead.
    if (classID != kClassIDMonoBehaviour)
        return gameObject.FindComponentDerivedFrom(classID);
    IScriptComponentAccess* scripts = GetScriptComponentAccess();
    if (scripts == nullptr || scriptClass == nullptr)
        return nullptr;
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component& component = gameObject.GetComponentAtIndex(index);
        if (component.IsDerivedFromClass(kClassIDMonoBehaviour) && scripts->IsComponentOfScriptClass(component, scriptClass))
            return &component;
    }
    return nullptr;
}

Component* FindComponentInParentsByExactClassID(GameObject& gameObject, ClassID classID)
{
    // A game object without a transform ends the walk before its own components are searched.
    for (GameObject* current = &gameObject; current != nullptr && current->FindTransformComponent() != nullptr;
         current = GetParentGameObjectOf(current->FindTransformComponent()))
    {
        if (Component* found = current->FindComponentByExactClassID(classID))
            return found;
    }
    return nullptr;
}

EngineString GetObjectDescription(const Object* object)
{
    if (object == nullptr)
        return EngineString("null");
    EngineString type;
    if (object->GetCachedClassID() == kClassIDMonoBehaviour)
    {
        // Without script access the type stays empty, giving "Name ()".
        if (IScriptComponentAccess* scripts = GetScriptComponentAccess())
            type = scripts->GetScriptFullClassName(*static_cast<const Component*>(object));
    }
    else
        type = EngineString("QuorlEngine.") + Object::GetClassNameOf(object);
    return EngineString(object->GetName()) + " (" + type + ")";
}

EngineString GetHierarchyPath(const Object& object)
{
    EngineString path;
    const GameObject* gameObject = GameObjectOf(object);
    if (gameObject == nullptr)
        return path;
    for (Component* transform = gameObject->FindTransformComponent(); transform != nullptr;)
    {
        // Built from the object upwards, each ancestor put in front: "C", then "B/C", then
        // "A/B/C".
        path = path.empty() ? EngineString(transform->GetName()) : EngineString(transform->GetName()) + "/" + path;
        GameObject* parent = GetParentGameObjectOf(transform);
        transform = parent != nullptr ? parent->FindTransformComponent() : nullptr;
    }
    return path;
}

EngineString FormatHierarchyPathForMessage(const Object& object)
{
    const EngineString path = GetHierarchyPath(object);
    return path.empty() ? path : EngineString("Scene hierarchy path \"") + path + "\"";
}
