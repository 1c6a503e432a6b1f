/*
 * Thin internal-call bodies that turn managed arguments into native ones and pass them to the
 * Script entry points or the build settings, plus the table that binds each body to its managed
 * name. Strings and object wrappers are unwrapped here, so the entry points see native types.
 */
#include "Runtime/SceneManager/SceneManagerBindings.h"

#include "Runtime/Mono/Bindings/AsyncOperationBindings.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"
#include "Runtime/SceneManager/SceneManagerScriptEntryPoints.h"

namespace SceneManagerBindings
{
void GetActiveScene(int32_t* sceneHandle) { *sceneHandle = ScriptGetActiveSceneHandle(); }

void DontDestroyOnLoad(ManagedObjectPtr object)
{
    if (Object* native = GetWrapperNativePtr(object))
        ScriptDontDestroyOnLoad(native);
}

ManagedObjectPtr LoadSceneAsyncNameIndexInternal(ManagedStringArg sceneName, int32_t buildIndex, bool additive, bool mustCompleteNextFrame)
{
    const EngineString name(sceneName.ToUtf8());
    // The scene manager passes over indices beyond its list in silence; a script is told.
    const BuildSettings* build = BuildSettings::Get();
    // -1 asks for the scene by name and skips the range check. The unsigned cast lets one
    // comparison reject other negative indices as well: -2 becomes 4294967294, far past the end of
    // a list.
    if (buildIndex != -1 && (build == nullptr || uint32_t(buildIndex) >= build->GetSceneCount()))
    {
        ReportSceneNotInBuildSettings(name, buildIndex);
        return nullptr;
    }
    return NewManagedAsyncOperation(ScriptLoadSceneAsync(name, buildIndex, additive, mustCompleteNextFrame));
}

int32_t GetBuildIndexInternal(int32_t sceneHandle) { return ScriptGetSceneBuildIndex(sceneHandle); }

int32_t GetSceneCountInBuildSettings()
{
    const BuildSettings* build = BuildSettings::Get();
    return build != nullptr ? static_cast<int32_t>(build->GetSceneCount()) : 0;
}

InternalCallModule GetInternalCalls()
{
    // Static, so the table is built once and its address stays valid after the return.
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.Object::DontDestroyOnLoad", Vaxo::BodyOf(&DontDestroyOnLoad) },
        { "QuorlEngine.SceneManagement.Scene::GetBuildIndexInternal", Vaxo::BodyOf(&GetBuildIndexInternal) },
        { "QuorlEngine.SceneManagement.SceneManager::INTERNAL_CALL_GetActiveScene", Vaxo::BodyOf(&GetActiveScene) },
        { "QuorlEngine.SceneManagement.SceneManager::LoadSceneAsyncNameIndexInternal", Vaxo::BodyOf(&LoadSceneAsyncNameIndexInternal) },
        { "QuorlEngine.SceneManagement.SceneManager::get_sceneCountInBuildSettings", Vaxo::BodyOf(&GetSceneCountInBuildSettings) },
    };
    // The count comes from the array itself, so a new row needs no second edit.
    return { "SceneManager", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
