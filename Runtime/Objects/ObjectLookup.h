#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/LocalObjectRef.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// Ids <= 0 are never loadable; others are read from their file when the persistent manager can.
Object* LoadObjectByInstanceID(InstanceID id);
// The registered object, else the object loaded from its file; null for 0. What a PPtr
// dereference does.
Object* InstanceIDToObjectLoadingIfNeeded(InstanceID id);
// For readers that may run on the loading thread: with threaded set, the registered, pending or a
// newly reserved unread object; otherwise a plain dereference.
Object* InstanceIDToObjectThreadSafe(InstanceID id, bool threaded);

enum FindObjectFlags : int
{
    kFindObjectIncludePending = 1 << 0,
};
// With kFindObjectIncludePending: the registered object, or one read but not yet integrated;
// never loads. Without it: a plain dereference.
Object* FindObjectIncludingPending(InstanceID id, int flags);
bool IsInstanceIDLoadable(InstanceID id);
// Sets every registered id in the array to 0.
void RemoveLoadedInstanceIDs(int32_t* ids, size_t count);

// References as serialized files store them, converted by the persistent manager; without one,
// every id is outside any file ({0, 0}) and every stored reference reads as no object.
LocalObjectRef InstanceIDToFileAndPathID(InstanceID id);
InstanceID FileAndPathIDToInstanceID(const LocalObjectRef& ref);

// Forgets the id's file association, then deletes the object when it is registered.
void DestroyObjectByInstanceID(InstanceID id);

// Set around script callbacks (physics contacts, animation events) during which scripts may not
// destroy game objects or components immediately.
void SetImmediateDestroyForbidden(bool forbidden);
bool IsImmediateDestroyForbidden();

// Forbids immediate destruction for its lifetime, then restores what was set before.
class ImmediateDestroyForbiddenScope
{
public:
    ImmediateDestroyForbiddenScope() : m_Previous(IsImmediateDestroyForbidden()) { SetImmediateDestroyForbidden(true); }
    ~ImmediateDestroyForbiddenScope() { SetImmediateDestroyForbidden(m_Previous); }
    ImmediateDestroyForbiddenScope(const ImmediateDestroyForbiddenScope&) = delete;
    ImmediateDestroyForbiddenScope& operator=(const ImmediateDestroyForbiddenScope&) = delete;

private:
    bool m_Previous;
};
