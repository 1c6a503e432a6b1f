#include "Tools/Player/SceneListing.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/SceneQueries.h"
#include "Runtime/SceneManager/Scene.h"

namespace
{
void PrintHierarchy(Transform& transform)
{
    PrintConsole("scene object: %s\n", GetHierarchyPath(transform.GetGameObject()).c_str());
    for (int i = 0; i < transform.GetChildCount(); ++i)
        PrintHierarchy(transform.GetChild(i));
}

void PrintScene(Scene* scene, PostLoadQueue&, int32_t)
{
    PrintConsole("scene loaded: %s\n", scene->GetName().c_str());
    for (Transform* root : scene->GetRoots())
        PrintHierarchy(*root);
}
}

void PrintLoadedScenes()
{
    GlobalCallbacks::Get().sceneLoadedAfterAwake.Register(&PrintScene);
}
