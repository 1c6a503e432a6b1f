/*
 * Tracks enabled GUI elements by InstanceID rather than by pointer, so users of the set must
 * resolve each id and cope with one that no longer leads to an element.
 */
#include "Runtime/Camera/GUI/GUIElement.h"

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(GUIElement)

namespace
{
GUIElementSet s_Elements;
const InitCleanupRegistration s_ClearElements(nullptr, [](void*) { s_Elements.Clear(); });
}

GUIElementSet& GUIElementSet::Get()
{
    return s_Elements;
}

void GUIElementSet::ApplyPendingChanges()
{
    // Changes run in the order they were queued, so the last one for an id decides. Adding a
    // member twice or removing an absent one has no effect.
    for (const Change& change : m_Pending)
    {
        if (change.add)
            m_Members.insert(change.id);
        else
            m_Members.erase(change.id);
    }
    m_Pending.clear();
}

void GUIElementSet::Clear()
{
    m_Members.clear();
    m_Pending.clear();
}

void GUIElement::AddToManager()
{
    GUIElementSet::Get().QueueAdd(GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    GUIElementSet::Get().QueueRemove(GetInstanceID());
}

QUORL_IMPLEMENT_TRANSFER(GUIElement)
