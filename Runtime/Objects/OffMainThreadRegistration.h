#pragma once
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// Run-time objects produced on other threads than the main one. The main thread reads the
// InstanceIDMap without a lock, so no other thread may insert into it: such an object gets its id
// at once and enters the map when the main thread first looks that id up. The producer hands the
// id over only once the object is made, so the main thread never sees one half made, and an
// object whose id never reaches the main thread is never registered (the producer deletes it).

// Queues the object for registration; the caller holds the object registry lock.
void QueueRegistrationOnMainThread(Object* object);
// An object deleted before the main thread registered it leaves the queue.
void ForgetQueuedRegistration(const Object* object);
// On the main thread, enters the queued object of that id into the InstanceIDMap and answers it;
// null elsewhere or when none is queued (one atomic load when the queue is empty).
Object* RegisterQueuedObject(InstanceID id);
