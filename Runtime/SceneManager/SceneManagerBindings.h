#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.SceneManagement's internal calls, and of QuorlEngine.Object's
// DontDestroyOnLoad, which keeps an object through scene loads. A Scene crosses as its handle.
namespace SceneManagerBindings
{
// 0 when there is no scene.
void GetActiveScene(int32_t* sceneHandle);
// Null (after the scene manager's error) for a scene outside the build settings.
ManagedObjectPtr LoadSceneAsyncNameIndexInternal(ManagedStringArg sceneName, int32_t buildIndex, bool additive, bool mustCompleteNextFrame);
int32_t GetBuildIndexInternal(int32_t sceneHandle);
// The scenes the build settings list; 0 without build settings.
int32_t GetSceneCountInBuildSettings();
// Nothing for a null or destroyed object.
void DontDestroyOnLoad(ManagedObjectPtr object);

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
