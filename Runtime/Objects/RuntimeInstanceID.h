#pragma once
#include "Runtime/Objects/ObjectTypes.h"

// Steps the run-time id counter by -2 and answers the new value: -12, -14, ... Ids are never
// reused. Safe from any thread: scene handles come from the main thread without a lock while
// objects produced on workers take ids from the same counter (so the two never share a number).
InstanceID AllocateRuntimeInstanceID();
