/*
 * Adds components to game objects in two phases. The first collects the requested component and,
 * recursively, whatever it requires, and checks every request against the rules; a single refusal
 * abandons the whole addition. Only then does the second phase produce and attach the collected
 * components, requirements before the components that need them. Both phases share an AddContext
 * or its lists, and explain a failure through an optional error text. The functions that take
 * names or create whole game objects end in the same AddComponent.
 */
#include "Runtime/Objects/Services/AddComponent.h"

#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Services/ComponentRequirements.h"
#include "Runtime/Objects/Services/ScriptComponentAccess.h"

namespace
{
constexpr int kHideFlagsGeneratedPrefab = 8;

// The state of one AddComponent call, passed by reference through the recursion. If A requires B,
// pending becomes A, B and creation becomes B, A.
struct AddContext
{
    GameObject& gameObject;
    // Requests that passed their own checks, including those whose requirements are still being
    // collected.
    ComponentRequestList pending;
    // Requests whose requirements are all collected, in the order in which they are to be created.
    ComponentRequestList creation;
    // May be null when the caller does not want the text.
    EngineString* error;
};

// Always answers false, so a check can return its result directly. Formats use up to four strings;
// snprintf ignores the arguments a format does not use and cuts the text at 2047 characters.
bool Refuse(AddContext& context, const char* format, const char* first = "", const char* second = "", const char* third = "",
            const char* fourth = "")
{
    if (context.error != nullptr)
    {
        char text[2048];
        std::snprintf(text, sizeof(text), format, first, second, third, fourth);
        *context.error = text;
    }
    return false;
}

const char* ClassName(ClassID classID)
{
    return ClassRegistry::GetClassName(classID);
}

// A class without a record counts as not abstract.
bool IsAbstractClass(ClassID classID)
{
    const ClassRecord* record = ClassRegistry::FindClassRecord(classID);
    return record != nullptr && record->isAbstract;
}

bool AnyDerivesFrom(const ComponentRequestList& requests, ClassID base)
{
    for (const ComponentRequest& request : requests)
    {
        if (IsDerivedFrom(request.classID, base))
            return true;
    }
    return false;
}

// "'AudioListener' or 'AudioSource'": the concrete registered classes derived from an abstract one.
EngineString ConcreteAlternatives(ClassID abstractClass)
{
    // With no concrete class registered the list stays empty, and so does the text.
    std::vector<int32_t> derived;
    ClassRegistry::FindDerivedClasses(abstractClass, derived, true);
    EngineString list;
    for (int32_t classID : derived)
    {
        if (!list.empty())
            list += " or ";
        list += EngineString("'") + ClassName(classID) + "'";
    }
    return list;
}

// Declared ahead because it and the two requirement functions call each other.
bool CollectComponentsToAdd(AddContext& context, ComponentRequest request);

bool RefuseAbstractRequirement(AddContext& context, ClassID required)
{
    return Refuse(context, "Adding component failed. Add required component of type %s to the game object '%s' first.",
                  ConcreteAlternatives(required).c_str(), context.gameObject.GetName());
}

// Collects the engine class's fixed requirements; those of a script class are handled by
// AddScriptRequirements.
bool AddRequiredComponents(AddContext& context, ClassID classID)
{
    GameObject& gameObject = context.gameObject;
    for (int32_t required : GetComponentRequirements(classID))
    {
        // A derived class satisfies a requirement too, whether attached or pending. The pending
        // test also ends cycles: if A requires B and B requires A, A is already pending when B is
        // examined.
        if (gameObject.FindComponentDerivedFrom(required) != nullptr || AnyDerivesFrom(context.pending, required))
            continue;
        // An abstract class cannot be produced and the choice among its derived classes is the
        // user's, so the message lists them.
        if (IsAbstractClass(required))
            return RefuseAbstractRequirement(context, required);
        if (!CollectComponentsToAdd(context, {required, nullptr}))
            return false;
    }
    return true;
}

// Answers a format with one %s for the script's name, and is asked only when the status is not 0.
// Status -3 is tested before the editor flag and the others after it, so an editor script with
// status -5 gets the editor text.
const char* ScriptStatusRefusal(const ScriptInfo& script)
{
    if (script.status == -3)
        return "Can't add script behaviour %s. The scripts file name does not match the name of the class defined in the script!";
    if (script.isEditorScript)
        return "Can't add script behaviour %s because it is an editor script. To attach a script it needs to be outside the 'Editor' folder.";
    switch (script.status)
    {
    case -5: return "Can't add script behaviour %s. The script can't be an interface!";
    case -4: return "Can't add script behaviour %s. The script class can't be abstract!";
    case -1: return "Script %s has not finished compilation yet. Please wait until compilation of the script has finished and try again.";
    case -6: return "Can't add script behaviour %s. Generic MonoBehaviours are not supported!";
    default: return "Can't add script behaviour %s. The script needs to derive from MonoBehaviour!";
    }
}

// The name a script component goes by in messages: its script class, else its engine class.
EngineString ComponentDisplayName(IScriptComponentAccess& scripts, const Component& component)
{
    // A script component without a script class falls through to its engine class name.
    if (ManagedClassPtr scriptClass = component.IsDerivedFromClass(kClassIDMonoBehaviour) ? scripts.GetScriptClass(component) : nullptr)
        return scripts.GetClassName(scriptClass);
    return EngineString(Object::GetClassNameOf(&component));
}

// Looks up the class, the script's own or a parent, that forbids a second instance, then searches
// the attached script components for one of that class. Without such a class any number may be
// added.
bool CheckSingleInstanceRule(AddContext& context, IScriptComponentAccess& scripts, ManagedClassPtr scriptClass,
                             const EngineString& scriptName)
{
    const ManagedClassPtr single = scripts.GetParentTypeDisallowingMultipleInclusion(scriptClass);
    if (single == nullptr)
        return true;
    GameObject& gameObject = context.gameObject;
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        const Component& existing = gameObject.GetComponentAtIndex(index);
        if (!existing.IsDerivedFromClass(kClassIDMonoBehaviour) || !scripts.IsComponentOfScriptClass(existing, single))
            continue;
        const EngineString existingName = ComponentDisplayName(scripts, existing);
        // The forbidding class itself gets the short text; a class derived from it is told which class forbids.
        if (scriptClass == single)
            return Refuse(context, "Can't add '%s' to %s because a '%s' is already added to the game object!",
                          scriptName.c_str(), gameObject.GetName(), existingName.c_str());
        return Refuse(context,
                      "Can't add '%s' to %s because a '%s' is already added to the game object!\nA GameObject can only contain one '%s' component.",
                      scriptName.c_str(), gameObject.GetName(), existingName.c_str(), scripts.GetClassName(single).c_str());
    }
    return true;
}

bool AddScriptRequirements(AddContext& context, ManagedClassPtr scriptClass)
{
    IScriptComponentAccess* scripts = GetScriptComponentAccess();
    // Without a scripting integration there are no script rules to apply, so the request passes.
    if (scripts == nullptr)
        return true;
    ScriptInfo script;
    const bool hasScript = scripts->FindScript(scriptClass, script);
    if (hasScript && script.status != 0)
        return Refuse(context, ScriptStatusRefusal(script), script.name.c_str());
    // A class for which no script was found is still checked, under its class name.
    if (!CheckSingleInstanceRule(context, *scripts, scriptClass, hasScript ? script.name : scripts->GetClassName(scriptClass)))
        return false;

    ComponentRequestList missing;
    // The missing requirements go into a list of their own, because collecting them below appends
    // to context.pending.
    scripts->CollectMissingRequirements(context.gameObject, scriptClass, context.pending, missing);
    for (const ComponentRequest& required : missing)
    {
        if (IsAbstractClass(required.classID))
            return RefuseAbstractRequirement(context, required.classID);
        if (!CollectComponentsToAdd(context, required))
            return false;
    }
    return true;
}

// Tests the attached components first and the pending ones second, so two components of the same
// request cannot conflict either. It runs before the request itself becomes pending, which keeps a
// class from conflicting with itself.
bool CheckConflicts(AddContext& context, ClassID classID)
{
    GameObject& gameObject = context.gameObject;
    const std::vector<int32_t>& conflicts = GetComponentConflicts(classID);
    if (Component* existing = gameObject.FindConflictingComponent(conflicts))
    {
        return Refuse(context, "Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
                      ClassName(classID), gameObject.GetName(), Object::GetClassNameOf(existing));
    }
    for (const ComponentRequest& pending : context.pending)
    {
        for (int32_t conflict : conflicts)
        {
            if (IsDerivedFrom(pending.classID, conflict))
                return Refuse(context, "Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                              ClassName(classID), gameObject.GetName(), ClassName(conflict));
        }
    }
    return true;
}

// Checks one request, then its requirements depth first. On false the context's lists may be
// partly filled and must not be used for creation.
bool CollectComponentsToAdd(AddContext& context, ComponentRequest request)
{
    GameObject& gameObject = context.gameObject;
    const ClassID classID = request.classID;
    const char* name = ClassName(classID);
    if (gameObject.IsDestroying())
        return Refuse(context, "Can't add component to object that is being destroyed.");
    if (!IsDerivedFrom(classID, kClassIDComponent))
        return Refuse(context, "Can't add component because '%s' is not derived from Component.", name);
    if (!CheckConflicts(context, classID))
        return false;
    // Conflicts with attached components were ruled out just above, so a refusal here means that
    // the class allows one instance and has it.
    if (!CanAddComponent(gameObject, classID))
        return Refuse(context, "Can't add component '%s' to %s because such a component is already added to the game object!",
                      name, gameObject.GetName());
    // Both conditions are needed: the hide flag alone does not stop an object that is not
    // persistent.
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kHideFlagsGeneratedPrefab))
        return Refuse(context,
                      "Can't add component '%s' to %s because the game object is a generated prefab and can only be "
                      "modified through an AssetPostprocessor.",
                      name, gameObject.GetName());
    if (IsAbstractClass(classID))
        return Refuse(context, "Cannot add component of type '%s' because it is abstract. Add component of type that is derived from '%s' instead.",
                      name, name);

    // Must come before the requirements are collected, as they look in pending for the component
    // that asked for them.
    context.pending.push_back(request);
    if (!AddRequiredComponents(context, classID))
        return false;
    if (classID == kClassIDMonoBehaviour && !AddScriptRequirements(context, request.scriptClass))
        return false;
    // Added only after its requirements, which therefore stand earlier in the list; the component
    // first asked for comes last.
    context.creation.push_back(request);
    return true;
}

// Carries out one collected request. Null with an empty error means that the component was made
// but did not survive the assignment of its script.
Component* CreateAndAttachComponent(GameObject& gameObject, const ComponentRequest& request, EngineString& error)
{
    char text[512];
    // Only the exact class is looked for here, so a component of a class derived from Transform
    // does not trigger this refusal.
    if (request.classID == kClassIDTransform && gameObject.FindComponentByExactClassID(kClassIDTransform) != nullptr)
    {
        std::snprintf(text, sizeof(text), "Can't add a %s component because one is already added.", "Transform");
        error = text;
        return nullptr;
    }
    Object* produced = Object::Produce(request.classID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
    if (produced == nullptr)
    {
        std::snprintf(text, sizeof(text), "Can't add component because the component '%s' can't be produced.", ClassName(request.classID));
        error = text;
        return nullptr;
    }
    Component* component = static_cast<Component*>(produced);
    // Kept because assigning the script can destroy the component. The lookup by id below then
    // tells whether it still exists without touching the old pointer.
    const InstanceID id = component->GetInstanceID();
    component->ResetToDefaults();
    gameObject.AddComponentInternal(component);

    if (request.classID == kClassIDMonoBehaviour)
    {
        if (IScriptComponentAccess* scripts = GetScriptComponentAccess())
            scripts->AssignScript(*component, request.scriptClass);
        if (PPtr<Component>(id).Get() != component)
            return nullptr; // the script destroyed its own component
    }

    // The first reset ran before the component was attached; this one runs with the game object
    // and the script in place.
    component->ResetToDefaults();
    component->Reset();
    if (request.classID == kClassIDTransform || request.classID == kClassIDRectTransform)
        gameObject.EnsureSingleTransform(true, false);
    // The game object's receivers hear of the component before its OnPostLoad runs.
    MessageData data = MessageData::ForObject(component, kClassIDComponent);
    gameObject.SendMessage(kOnDidAddComponent, &data);
    component->OnPostLoad(4);
    return component;
}

// Adapts AddComponent to the signature the game object's adder hook takes; the error text is
// dropped. It is installed during static initialization by the constant below.
Component* AddComponentByClassID(GameObject& gameObject, ClassID classID)
{
    return AddComponent(gameObject, classID, nullptr, nullptr);
}

// Game objects restore a missing transform through the same rules.
[[maybe_unused]] const bool s_ComponentAdderInstalled = (GameObject::SetComponentAdder(&AddComponentByClassID), true);

void LogAddFailure(GameObject& gameObject, const EngineString& error)
{
    ErrorStringObject(error, gameObject.GetInstanceID());
}
}

// Answers the requested component itself, not one of its requirements, or null when it was refused
// or could not be made.
Component* AddComponent(GameObject& gameObject, ClassID classID, ManagedClassPtr scriptClass, EngineString* error)
{
    AddContext context{gameObject, {}, {}, error};
    // Nothing has been created yet at this point, so a refusal needs no undoing.
    if (!CollectComponentsToAdd(context, {classID, scriptClass}) || context.creation.empty())
        return nullptr;
    Component* last = nullptr;
    for (const ComponentRequest& request : context.creation)
    {
        EngineString failure;
        last = CreateAndAttachComponent(gameObject, request, failure);
        // Creation errors are appended, so texts from several requests accumulate, whereas a
        // refusal during collection replaces the text.
        if (error != nullptr)
            *error += failure;
    }
    return last;
}

// Engine classes are tried before script classes. A name that belongs to an engine class other
// than a component is still looked up among the scripts before it fails.
Component* AddComponentByName(GameObject& gameObject, const char* className, EngineString* error)
{
    constexpr const char kEnginePrefix[] = "QuorlEngine.";
    // sizeof counts the closing zero, so 13 - 1 = 12 characters are compared and skipped.
    if (std::strncmp(className, kEnginePrefix, sizeof(kEnginePrefix) - 1) == 0)
        className += sizeof(kEnginePrefix) - 1;

    const ClassID classID = ClassRegistry::StringToClassID(className);
    if (classID != kClassIDUnknown && IsDerivedFrom(classID, kClassIDComponent))
        return AddComponent(gameObject, classID, nullptr, error);
    IScriptComponentAccess* scripts = GetScriptComponentAccess();
    if (ManagedClassPtr scriptClass = scripts ? scripts->FindScriptClassByName(className) : nullptr)
        return AddComponent(gameObject, kClassIDMonoBehaviour, scriptClass, error);

    if (error != nullptr)
    {
        char text[512];
        // className has lost its engine prefix by now, so the message shows the short name.
        std::snprintf(text, sizeof(text),
                      classID == kClassIDUnknown ? "Can't add component because class '%s' doesn't exist!"
                                                 : "Can't add component because '%s' is not derived from Component.",
                      className);
        *error = text;
    }
    return nullptr;
}

// A component that cannot be added is logged against the game object, and the remaining names are
// still tried.
void AddComponentsByName(GameObject& gameObject, std::initializer_list<const char*> classNames)
{
    for (const char* className : classNames)
    {
        EngineString error;
        if (AddComponentByName(gameObject, className, &error) == nullptr)
            LogAddFailure(gameObject, error);
    }
}

// Considers attached components only; pending ones are tested in CheckConflicts.
bool CanAddComponent(GameObject& gameObject, ClassID classID)
{
    // A component of a derived class also takes the place, unless the class allows several.
    const bool roomForIt = gameObject.FindComponentDerivedFrom(classID) == nullptr || DoesComponentAllowMultipleInclusion(classID);
    return roomForIt && gameObject.FindConflictingComponent(GetComponentConflicts(classID)) == nullptr;
}

// Null only when the game object itself cannot be produced; failed components are logged and leave
// it without them.
GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, int hideFlags,
                                          std::initializer_list<const char*> classNames)
{
    auto* gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    if (gameObject == nullptr)
        return nullptr;
    gameObject->SetHideFlags(hideFlags);
    gameObject->ResetToDefaults();
    gameObject->SetName(name);
    gameObject->OnPostLoad(4);
    // Activation comes before the components are added, so with activate set they join an object
    // that is already active.
    if (activate)
        gameObject->Activate();
    AddComponentsByName(*gameObject, classNames);
    return gameObject;
}

GameObject* CreateGameObject(const char* name, std::initializer_list<const char*> classNames)
{
    return CreateGameObjectWithHideFlags(name, true, 0, classNames);
}

// Only a null name gets the default; an empty one is passed on as it is.
GameObject* CreateGameObjectForScript(const char* name)
{
    return CreateGameObject(name != nullptr ? name : "New Game Object", {"Transform"});
}
