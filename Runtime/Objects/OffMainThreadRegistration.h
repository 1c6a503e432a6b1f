#pragma once

class Object;

// Run-time objects produced on other threads than the main one. The main thread reads the
// InstanceIDMap without a lock, so no other thread may insert into it: such an object gets its id
// at once and enters the map when the main thread next needs it, that is when a lookup on the main
// thread misses or the main thread lists the registered objects.

// Queues the object for registration; the caller holds the object registry lock.
void QueueRegistrationOnMainThread(Object* object);
// An object deleted before the main thread registered it leaves the queue.
void ForgetQueuedRegistration(const Object* object);
// On the main thread, enters every queued object into the InstanceIDMap and answers whether there
// was any; elsewhere, or with nothing queued, does nothing (one atomic load).
bool RegisterObjectsProducedOffMainThread();
