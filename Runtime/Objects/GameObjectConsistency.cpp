/*
 * Brings a loaded component list into a state the rest of GameObject can rely on. CheckConsistency
 * drops repeated and unloadable entries, refreshes the cached ClassIDs, repairs ownership and only
 * then merges transforms, since merging recognises them by cached ClassID and dereferences their
 * components. The transform step can also be called alone through EnsureSingleTransform. It
 * reports how many transforms were found before merging, so a successful repair of two still
 * counts as two.
 */
#include "Runtime/Objects/GameObject.h"

#include <cstdio>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"

// Repairs of loaded game objects: duplicate, unloadable and foreign entries, and the rule of one
// transform, first in the list.
namespace
{
// While this is null, a missing transform is reported but not added.
GameObject::ComponentAdder s_ComponentAdder = nullptr;

constexpr int kHideFlagsOfRejectedComponent = 61;

void MoveLinks(Component& source, Component& destination, bool copyValues)
{
    if (ITransformHierarchy* hierarchy = GetTransformHierarchy())
        hierarchy->MoveTransformLinks(source, destination, copyValues);
}

std::string Format(const char* format, const char* a, const char* b = "", const char* c = "")
{
    // Longer messages are cut to 1023 characters plus the terminator. Arguments beyond those the
    // format uses are ignored.
    char text[1024];
    std::snprintf(text, sizeof(text), format, a, b, c);
    return text;
}

// A build that leaves a module out has no name for that module's classes: the ID still says which.
std::string RecordedClassName(ClassID classID)
{
    const std::string name = ClassRegistry::GetClassName(classID);
    return name.empty() ? "with ClassID " + std::to_string(classID) : name;
}
}

void GameObject::SetComponentAdder(ComponentAdder adder)
{
    s_ComponentAdder = adder;
}

void GameObject::RemoveAndDestroyComponentAt(int index)
{
    // The pointer is saved before the erase, and the owner is cleared before destruction, so the
    // dying component no longer refers to this object. Unlike RemoveComponentAtIndex, this sends
    // no message and leaves the event mask alone.
    Component* component = m_Components[index].component;
    m_Components.erase(m_Components.begin() + index);
    component->SetGameObjectInternal(nullptr);
    Object::DestroyAndFree(component);
}

// Answers the number of transforms found; keptIndex is the kept one's index, or -1.
int GameObject::MergeTransforms(bool preferTransform, bool fixPersistent, int& keptIndex)
{
    int found = 0;
    bool mergedDifferentClasses = false;
    keptIndex = -1;
    for (int index = 0; index < GetComponentCount();)
    {
        if (!IsTransformClass(m_Components[index].classID))
        {
            ++index;
            continue;
        }
        ++found;
        if (keptIndex < 0)
        {
            keptIndex = index++;
            continue;
        }
        // Reached at the second transform, so the count returned is 2. The index of -1 makes the
        // caller leave the list order untouched.
        if (!fixPersistent && IsPersistent())
        {
            keptIndex = -1; // stored prefabs are never merged here
            return found;
        }
        Component& kept = *m_Components[keptIndex].component;
        Component& extra = *m_Components[index].component;
        // After one merge across classes the survivor is settled, and later extras are folded into
        // it whatever their class. The index does not advance, because the erase moves the next
        // entry into this place.
        if (extra.GetClassID() == kept.GetClassID() || mergedDifferentClasses)
        {
            MoveLinks(extra, kept, false);
            RemoveAndDestroyComponentAt(index);
            continue;
        }
        mergedDifferentClasses = true;
        // With preferTransform false, a RectTransform survives a plain Transform whichever of the
        // two comes first.
        if (kept.GetClassID() == kClassIDRectTransform && !preferTransform)
        {
            MoveLinks(extra, kept, true);
            RemoveAndDestroyComponentAt(index);
        }
        else
        {
            // Links move before the old component is destroyed, while both still exist.
            MoveLinks(kept, extra, true);
            RemoveAndDestroyComponentAt(keptIndex);
            // Erasing the earlier entry shifts the extra down by one: with kept at 0 and extra at
            // 2, the extra is now at 1, and index 2 already names the next unvisited entry.
            keptIndex = index - 1;
        }
    }
    return found;
}

bool GameObject::EnsureSingleTransform(bool preferTransform, bool fixPersistent)
{
    return EnsureSingleTransformCounting(preferTransform, fixPersistent) == 1;
}

int GameObject::EnsureSingleTransformCounting(bool preferTransform, bool fixPersistent)
{
    int keptIndex = -1;
    const int found = MergeTransforms(preferTransform, fixPersistent, keptIndex);
    if (found == 0)
    {
        ErrorStringObject("Transform component could not be found on game object. Adding one!", GetInstanceID());
        Component* added = s_ComponentAdder ? s_ComponentAdder(*this, kClassIDTransform) : nullptr;
        // The index is looked up because the adder decides where the component lands; -1 means
        // nothing was added and skips the move below.
        keptIndex = added ? GetComponentIndex(added) : -1;
    }
    if (keptIndex > 0)
    {
        // Copied by value because the erase overwrites the slot. With the transform at index 2,
        // [A, B, T] becomes [T, A, B], and the others keep their order.
        const ComponentPair kept = m_Components[keptIndex];
        m_Components.erase(m_Components.begin() + keptIndex);
        m_Components.insert(m_Components.begin(), kept);
    }
    return found;
}

void GameObject::RemoveDuplicateEntries()
{
    for (size_t first = 0; first < m_Components.size(); ++first)
    {
        // Entries are compared by instance ID, and null ones share kInstanceIDNone, so several
        // null entries shrink to the first. [A, B, A] becomes [A, B].
        const InstanceID id = m_Components[first].component ? m_Components[first].component->GetInstanceID() : kInstanceIDNone;
        for (size_t later = first + 1; later < m_Components.size();)
        {
            const Component* other = m_Components[later].component;
            if ((other ? other->GetInstanceID() : kInstanceIDNone) != id)
            {
                ++later;
                continue;
            }
            ErrorStringObject(Format("Object %s (named '%s') has multiple entries of the same %s component. Removing it!",
                                     GetClassNameOf(this), GetName(), ClassRegistry::GetClassName(m_Components[first].classID)),
                              GetInstanceID());
            m_Components.erase(m_Components.begin() + later);
        }
    }
}

void GameObject::RemoveUnloadableEntries()
{
    for (size_t index = 0; index < m_Components.size();)
    {
        const ComponentPair pair = m_Components[index];
        const InstanceID id = pair.component ? pair.component->GetInstanceID() : kInstanceIDNone;
        if (IsInstanceIDLoadable(id))
        {
            ++index;
            continue;
        }
        // Entries recorded with class 17 go without an error, and their object is destroyed by ID;
        // for other classes the entry is dropped and reported.
        if (pair.classID == 17)
            DestroyObjectByInstanceID(id);
        else
            ErrorStringObject(Format("Component %s could not be loaded when loading game object. Cleaning up!", RecordedClassName(pair.classID).c_str()),
                              GetInstanceID());
        m_Components.erase(m_Components.begin() + index);
    }
}

void GameObject::RepairBackReferences()
{
    for (size_t index = 0; index < m_Components.size();)
    {
        ComponentPair& pair = m_Components[index];
        Component* component = pair.component;
        // A component without an owner is adopted and then passes the test below. One owned by
        // another object fails it and loses its entry here, as does a null entry.
        if (component != nullptr && component->GetGameObjectPtr() == nullptr)
        {
            ErrorStringObject(Format("Component (%s) has a broken GameObject reference. Fixing!", GetClassNameOf(component)),
                              GetInstanceID());
            component->SetGameObjectInternal(this);
        }
        if (component != nullptr && component->GetGameObjectPtr() == this)
        {
            ++index;
            continue;
        }
        ErrorStringObject(Format("Failed to load component (%s)! Removing it!",
                                 component ? GetClassNameOf(component) : ClassRegistry::GetClassName(pair.classID)),
                          GetInstanceID());
        // The rejected component is only flagged, not destroyed, and its back reference to the
        // other object stays.
        if (component != nullptr)
            component->SetHideFlags(kHideFlagsOfRejectedComponent);
        m_Components.erase(m_Components.begin() + index);
    }
}

void GameObject::CheckConsistency()
{
    // Runs first, so that a component listed twice is checked and reported once by the later
    // steps.
    RemoveDuplicateEntries();
    RemoveUnloadableEntries();
    for (ComponentPair& pair : m_Components)
    {
        // The stored ClassID may differ from the loaded component's, and the transform search
        // below relies on the cached one.
        if (pair.component != nullptr)
            pair.classID = pair.component->GetClassID();
    }
    RepairBackReferences();

    // The count is taken before merging, so it exceeds 1 both for a scene object just merged and
    // for a persistent one left as it was; the message tells them apart.
    if (EnsureSingleTransformCounting(false, false) > 1)
    {
        ErrorStringObject(IsPersistent() ? "Prefab has multiple Transform components! Removing them automatically would not be safe."
                                         : "GameObject has multiple Transform components! Merged into single one.",
                          GetInstanceID());
    }
}
