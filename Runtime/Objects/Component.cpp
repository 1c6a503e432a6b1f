/*
 * Passes a component's name, active state and messages through to its game object, with a defined
 * result for each when it is detached. CheckConsistency restores the game object's link to the
 * component, and the two free functions convert between a game object pointer and its InstanceID.
 */
#include "Runtime/Objects/Component.h"

#include <cstdio>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Component)
QUORL_IMPLEMENT_TRANSFER(Quorl::Component)

const char* Quorl::Component::GetName() const
{
    return m_GameObject != nullptr ? m_GameObject->GetName() : GetClassNameOf(this);
}

void Quorl::Component::SetName(const char* name)
{
    // The name belongs to the game object, so this renames it for its other components as well.
    if (m_GameObject != nullptr)
        m_GameObject->SetName(name);
}

bool Quorl::Component::IsActiveInHierarchy() const
{
    return m_GameObject != nullptr && m_GameObject->IsActiveInHierarchy();
}

void Quorl::Component::SendMessage(const ComponentMessage& message, MessageData* data)
{
    if (m_GameObject != nullptr)
        m_GameObject->SendMessage(message, data);
}

void Quorl::Component::CheckConsistency()
{
    if (m_GameObject == nullptr || m_GameObject->GetComponentIndex(this) >= 0)
        return;
    char text[512];
    std::snprintf(text, sizeof(text), "CheckConsistency: GameObject does not reference component %s. Fixing.", GetClassNameOf(this));
    ErrorStringObject(text, m_GameObject->GetInstanceID());
    m_GameObject->AddComponentInternal(this);
}

InstanceID GetInstanceIDOfGameObject(const GameObject* gameObject)
{
    return gameObject != nullptr ? gameObject->GetInstanceID() : kInstanceIDNone;
}

GameObject* ResolveGameObject(InstanceID id)
{
    // Read on the loading thread, the game object may itself be pending: it must not be integrated there.
    Object* object = InstanceIDToObjectThreadSafe(id, !CurrentThread::IsMainThread());
    // The id may name an object of another class, so the class is tested before the static_cast; a
    // mismatch gives null.
    return object != nullptr && object->IsDerivedFromClass(kClassIDGameObject) ? static_cast<GameObject*>(object) : nullptr;
}
