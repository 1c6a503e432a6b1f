/*
 * Keeps one ModuleLifecycleCallbacks record in a lazy static object; every Get goes through
 * GetOrCreate, so all callers share the same lists.
 */
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"

#include "Runtime/Core/Startup/StaticLazyObject.h"

namespace
{
StaticLazyObject<ModuleLifecycleCallbacks> g_ModuleLifecycleCallbacks("ModuleLifecycleCallbacks", "", kMemUtility,
                                                                      StaticLazyObjectBase::kCreateAtInit);
}

ModuleLifecycleCallbacks& ModuleLifecycleCallbacks::Get()
{
    return g_ModuleLifecycleCallbacks.GetOrCreate();
}
