#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"

// Instance methods found by name on a class (and its bases, any parameter count), remembered per
// class and 32-bit hash of the name, misses included, so that calls by name (messages, animation
// events, coroutines by name) search a class once. Each entry keeps its name: a different name
// with the same hash is looked up without caching, never answered with the other name's method.
// Main thread only; emptied whenever the class tables are rebuilt or cleared.
namespace LazyMethodCache
{
ScriptMethodRef Find(ManagedClassPtr klass, const char* name);
// The 32-bit name hash the cache keys on.
uint32_t HashName(const char* name);
void Clear();
size_t GetEntryCount();
}
