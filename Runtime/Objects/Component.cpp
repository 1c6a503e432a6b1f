#include "Runtime/Objects/Component.h"

#include <cstdio>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectLookup.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Component)

const char* Quorl::Component::GetName() const
{
    return m_GameObject != nullptr ? m_GameObject->GetName() : GetClassNameOf(this);
}

void Quorl::Component::SetName(const char* name)
{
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
    Object* object = InstanceIDToObjectThreadSafe(id, false);
    return object != nullptr && object->IsDerivedFromClass(kClassIDGameObject) ? static_cast<GameObject*>(object) : nullptr;
}
