#pragma once
#include <cstdint>

struct VObject;
class Object;

// How an object pins and releases its managed wrapper. The scripting integration installs these
// when the managed runtime starts; until then objects hold wrappers without a GC handle.
struct ScriptingWrapperLink
{
    uint32_t (*newPinnedGCHandle)(VObject* wrapper) = nullptr;
    void (*freeGCHandle)(uint32_t handle) = nullptr;
    void (*setWrapperNativePtr)(VObject* wrapper, Object* native) = nullptr;
};

void SetScriptingWrapperLink(const ScriptingWrapperLink& link);
const ScriptingWrapperLink& GetScriptingWrapperLink();
