/*
 * Prints scene names and object paths to the console from engine callbacks. The two public
 * functions print nothing themselves: they only register handlers, so they have to run before the
 * first scene loads. Both listen to the same event after a scene's load, but one reports every
 * scene and the other only the first.
 */
#include "Tools/Player/SceneListing.h"

#include "Platform/App/NSBundle.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Services/SceneQueries.h"
#include "Runtime/SceneManager/Scene.h"

namespace
{
void PrintHierarchy(Transform& transform)
{
    // The parent is printed before the recursion, so each object's line precedes those of its
    // children.
    PrintConsole("scene object: %s\n", GetHierarchyPath(transform.GetGameObject()).c_str());
    for (int i = 0; i < transform.GetChildCount(); ++i)
        PrintHierarchy(transform.GetChild(i));
}

// The names --scene and the scene manager know the scenes by: their file names without extension.
void PrintBuildScenes()
{
    const BuildSettings* build = BuildSettings::Get();
    if (build == nullptr)
        return;
    // The index printed is the scene's position in the build settings, and "Levels/Intro.unity" is
    // listed as "Intro".
    for (size_t index = 0; index < build->GetSceneCount(); ++index)
        PrintConsole("build scene %zu: %s\n", index,
                     GetLastPathComponent(StripPathExtension(std::string(build->GetScenes()[index].view()))).c_str());
}

void PrintRunningScene(Scene* scene, PostLoadQueue&, int32_t)
{
    // The handler stays registered and runs at every later load; this flag keeps it to one line
    // per process.
    static bool s_Reported = false;
    if (s_Reported)
        return;
    s_Reported = true;
    PrintConsole("Running scene %s of %s\n", scene->GetName().c_str(), NSBundle::MainBundle().GetBundlePath().c_str());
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
    GlobalCallbacks::Get().beforeStartupSceneLoad.Register(&PrintBuildScenes);
    GlobalCallbacks::Get().sceneLoadedAfterAwake.Register(&PrintScene);
}

void ReportRunningScene()
{
    GlobalCallbacks::Get().sceneLoadedAfterAwake.Register(&PrintRunningScene);
}
