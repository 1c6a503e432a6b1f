/*
 * Finds script methods by name and calls them now or later. The three message forms share
 * SendMessageToGameObject; one walks up the parents, another recurses into the children. Delayed
 * invokes go to the DelayedCallManager with one common callback and a heap copy of the name as
 * user data; cancelling and querying find them again by the behaviour's instance ID, that callback
 * and, where given, the name.
 */
#include "Runtime/Mono/ScriptMessagesByName.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"

namespace
{
// Invokes run in the fixed-step pass and in the pass after the update messages.
constexpr int32_t kInvokeMode = DelayedCallManager::kAfterFixedStep | DelayedCallManager::kAfterUpdate;
constexpr float kMinimumRepeatRate = 0.00001f;

GameObject* LiveGameObject(InstanceID id)
{
    // The class check guards the cast, as an instance ID can belong to an object of another class.
    Object* object = PPtrBase::Dereference(id);
    return object != nullptr && object->IsDerivedFromClass(GameObject::kClassID) ? static_cast<GameObject*>(object) : nullptr;
}

char* CopyName(const char* name)
{
    // A null name becomes an empty string, so NameEquals can compare without a null check. The
    // copy comes from malloc and has to be released with free.
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(copy, name != nullptr ? name : "", length);
    copy[length] = '\0';
    return copy;
}

void FreeName(void* name) { std::free(name); }

int InvokeMethodByNameCallback(Object* target, void* name)
{
    auto* behaviour = static_cast<MonoBehaviour*>(target);
    // A behaviour may have no managed instance when the delay ends; the call is then dropped.
    if (behaviour->GetInstance() != nullptr)
        behaviour->CallNoArgMethodByName(static_cast<const char*>(name));
    return DelayedCallManager::kReleaseUserData;
}

bool NameEquals(void* userData, void* name) { return std::strcmp(static_cast<const char*>(userData), static_cast<const char*>(name)) == 0; }
}

bool SendMessageToGameObject(GameObject& gameObject, const char* name, ManagedObjectPtr value)
{
    if (!gameObject.IsActiveInHierarchy() || gameObject.GetComponentCount() == 0)
        return false;
    // Taken before any script runs, because a called method may destroy the game object and the
    // reference could not be asked afterwards.
    const InstanceID id = gameObject.GetInstanceID();
    bool called = false;
    // The count is read again on each pass, since a called method can add or remove components.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component& component = gameObject.GetComponentAtIndex(index);
        if (!component.IsDerivedFromClass(MonoBehaviour::kClassID))
            continue;
        auto& behaviour = static_cast<MonoBehaviour&>(component);
        ScriptMethodRef method = behaviour.FindMethodByName(name);
        if (!method)
            continue;
        behaviour.CallMethodAndStartCoroutine(method, value);
        called = true;
        // Once the object is gone its component list must not be touched. The answer is true
        // because a method has just been called.
        if (LiveGameObject(id) == nullptr)
            return true;
    }
    return called;
}

bool SendMessageUpwardsFrom(GameObject& gameObject, const char* name, ManagedObjectPtr value)
{
    bool called = SendMessageToGameObject(gameObject, name, value);
    for (GameObject* parent = GetParentGameObjectOf(gameObject.FindTransformComponent()); parent != nullptr;
         parent = GetParentGameObjectOf(parent->FindTransformComponent()))
        called = SendMessageToGameObject(*parent, name, value) || called;
    return called;
}

bool BroadcastMessageFrom(GameObject& gameObject, const char* name, ManagedObjectPtr value)
{
    bool called = SendMessageToGameObject(gameObject, name, value);
    // The children are collected as IDs before any of them gets the message, so scripts that
    // reparent or destroy objects do not disturb the walk. A child destroyed meanwhile is skipped.
    std::vector<InstanceID, LabelledAllocator<InstanceID, kMemTempAlloc>> children;
    Component* transform = gameObject.FindTransformComponent();
    for (int child = 0; child < GetTransformChildCount(transform); ++child)
    {
        if (GameObject* childObject = GetTransformChildGameObject(transform, child))
            children.push_back(childObject->GetInstanceID());
    }
    for (InstanceID child : children)
    {
        if (GameObject* childObject = LiveGameObject(child))
            called = BroadcastMessageFrom(*childObject, name, value) || called;
    }
    return called;
}

void InvokeDelayed(MonoBehaviour& behaviour, const char* name, float delay, float repeatRate)
{
    // The negated comparison also refuses a NaN rate. 0 passes as a single call, 0.00001 itself is
    // refused and 0.5 is accepted.
    if (repeatRate != 0.0f && !(repeatRate > kMinimumRepeatRate))
        ThrowManagedEngineException("Invoke repeat rate has to be larger than 0.00001F)");
    // The name is copied because the call runs after the caller's string may be gone; FreeName
    // goes along as the matching release function.
    if (DelayedCallManager* manager = DelayedCallManager::GetToSchedule("an Invoke"))
        manager->ScheduleCall(&InvokeMethodByNameCallback, behaviour.GetInstanceID(), CopyName(name), &FreeName, kInvokeMode, delay, repeatRate);
}

void CancelInvokeByName(MonoBehaviour& behaviour, const char* name)
{
    if (DelayedCallManager* manager = DelayedCallManager::Get())
    {
        char* copy = CopyName(name);
        manager->CancelCalls(behaviour.GetInstanceID(), &InvokeMethodByNameCallback, &NameEquals, copy);
        std::free(copy);
    }
}

void CancelAllInvokes(MonoBehaviour& behaviour)
{
    // With no comparison function the name plays no part, so the behaviour's invokes are matched
    // by callback alone.
    if (DelayedCallManager* manager = DelayedCallManager::Get())
        manager->CancelCalls(behaviour.GetInstanceID(), &InvokeMethodByNameCallback, nullptr, nullptr);
}

bool IsInvokingByName(const MonoBehaviour& behaviour, const char* name)
{
    const DelayedCallManager* manager = DelayedCallManager::Get();
    // The query needs no copy of the name. Null is turned into an empty string to agree with
    // CopyName.
    return manager != nullptr && manager->HasCall(behaviour.GetInstanceID(), &InvokeMethodByNameCallback, &NameEquals, const_cast<char*>(name != nullptr ? name : ""));
}

bool IsInvokingAny(const MonoBehaviour& behaviour)
{
    const DelayedCallManager* manager = DelayedCallManager::Get();
    return manager != nullptr && manager->HasCall(behaviour.GetInstanceID(), &InvokeMethodByNameCallback, nullptr, nullptr);
}
