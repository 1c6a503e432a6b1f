#pragma once

class Object;

// Run-time objects produced on other threads than the main one. The main thread reads the
// InstanceIDMap without a lock, so no other thread may insert into it: such an object gets its id
// at once, and once its producer has handed it over (it is made), the main thread enters it into
// the map at its next lookup that misses or its next listing of the registered objects. An
// object still being made is never visible to the main thread.

// The producer hands a finished object over; the caller need not hold the registry lock.
void QueueRegistrationOnMainThread(Object* object);
// An object deleted before the main thread registered it leaves the queue.
void ForgetQueuedRegistration(const Object* object);
// On the main thread, enters every handed-over object into the InstanceIDMap and answers whether
// there was any; elsewhere, or with none queued, does nothing (one atomic load).
bool RegisterHandedOverObjects();
