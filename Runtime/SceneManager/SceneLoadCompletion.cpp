/*
 * Holds one process-wide completion function. An installed function takes the place of the direct
 * sceneLoadCompleted notification, and installing null brings it back.
 */
#include "Runtime/SceneManager/SceneLoadCompletion.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"

namespace
{
SceneLoadCompletion s_Completion = nullptr;
}

void SetSceneLoadCompletion(SceneLoadCompletion completion)
{
    s_Completion = completion;
}

void CompleteLoadedScene()
{
    if (s_Completion != nullptr)
        s_Completion();
    else
        GlobalCallbacks::Get().sceneLoadCompleted.Invoke();
}
