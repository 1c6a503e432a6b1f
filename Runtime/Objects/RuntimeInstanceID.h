#pragma once
#include "Runtime/Objects/ObjectTypes.h"

// Steps the run-time id counter by -2 and answers the new value: -12, -14, ... Ids are never
// reused. Takes no lock: callers either hold the object registry lock or run on the main thread
// (scene handles come from the same counter, so they never share a number with an object).
InstanceID AllocateRuntimeInstanceID();
