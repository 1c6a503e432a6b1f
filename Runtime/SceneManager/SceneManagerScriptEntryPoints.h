#pragma once
#include <cstdint>

#include "Runtime/Core/Strings/EngineString.h"

class AsyncOperation;
class Object;

// The native side of the scene manager's internal calls.

// The handle of the active scene; 0 when there is none.
int32_t ScriptGetActiveSceneHandle();
// Resolves the scene by name (buildIndex -1) or by index and starts loading it; the caller owns
// one reference to the operation. Null when the scene cannot be resolved.
AsyncOperation* ScriptLoadSceneAsync(const EngineString& name, int32_t buildIndex, bool additive, bool mustCompleteNextFrame);
// -1 when no scene has the handle.
int32_t ScriptGetSceneBuildIndex(int32_t handle);
// Nothing for a null object.
void ScriptDontDestroyOnLoad(Object* object);
