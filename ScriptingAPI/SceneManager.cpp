/*
 * Connects the scene API of scripts with the engine in both directions. Going out, queries and
 * loads call engine functions found by signature string. Coming in, the engine calls the Internal_
 * methods, and each raises one of the three static events. Those static delegate fields are the
 * only state here, shared by the add, remove and raise paths. RegisterSceneManagementClasses
 * describes the types to the runtime, so the members can be reached by name.
 */
#include "ScriptingAPI/SceneManager.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace QuorlEngine::SceneManagement
{
namespace
{
// Nothing at compile time ties a signature string to the function pointer type beside it, so the
// two must be changed together: System.Int32 is int32_t, and a trailing & in the string is a
// pointer here.
Vaxo::InternalCall<int32_t (*)(int32_t)> s_GetBuildIndex("QuorlEngine.SceneManagement.Scene::GetBuildIndexInternal(System.Int32)");
Vaxo::InternalCall<void (*)(Scene*)> s_GetActiveScene(
    "QuorlEngine.SceneManagement.SceneManager::INTERNAL_CALL_GetActiveScene(QuorlEngine.SceneManagement.Scene&)");
Vaxo::InternalCall<AsyncOperation* (*)(VString*, int32_t, bool, bool)> s_LoadSceneAsync(
    "QuorlEngine.SceneManagement.SceneManager::LoadSceneAsyncNameIndexInternal(System.String,System.Int32,System.Boolean,System.Boolean)");
Vaxo::InternalCall<int32_t (*)()> s_GetSceneCountInBuildSettings("QuorlEngine.SceneManagement.SceneManager::get_sceneCountInBuildSettings()");
}

// The engine fills in a Scene through a pointer and otherwise takes the bare int32_t handle. A
// second field would break that layout, so the build stops here instead.
static_assert(sizeof(Scene) == 4, "a scene crosses as its handle");

int32_t Scene::get_buildIndex() { return s_GetBuildIndex.Get()(m_Handle); }

bool Scene::Equals(VObject* other)
{
    // The order matters: null is ruled out before klass is read, and the class is compared before
    // Unbox, so the cast to Scene is reached only for a boxed Scene. A boxed int 3 is not equal to
    // the scene with handle 3, because its class differs.
    return other != nullptr && other->klass == Vaxo::ClassOfType<Scene>() && static_cast<const Scene*>(Vaxo::Unbox(other))->m_Handle == m_Handle;
}

// Null is the state before a script has added a handler.
SceneLoadedAction* SceneManager::sceneLoaded = nullptr;
SceneUnloadedAction* SceneManager::sceneUnloaded = nullptr;
ActiveSceneChangedAction* SceneManager::activeSceneChanged = nullptr;

Scene SceneManager::GetActiveScene()
{
    // Zeroed first, so the result is handle 0, no scene, unless the engine writes another one.
    Scene scene {};
    s_GetActiveScene.Get()(&scene);
    return scene;
}

int32_t SceneManager::get_sceneCountInBuildSettings() { return s_GetSceneCountInBuildSettings.Get()(); }

AsyncOperation* SceneManager::LoadScene(int32_t sceneBuildIndex) { return LoadScene(sceneBuildIndex, LoadSceneMode::Single); }

AsyncOperation* SceneManager::LoadScene(int32_t sceneBuildIndex, LoadSceneMode mode)
{
    // The null name leaves the build index to choose the scene. The mode shrinks to one bool:
    // Additive gives true, and Single or any other number cast to the enum gives false.
    return s_LoadSceneAsync.Get()(nullptr, sceneBuildIndex, mode == LoadSceneMode::Additive, true);
}

void SceneManager::add_sceneLoaded(SceneLoadedAction* handler) { AddEventHandler(sceneLoaded, handler); }
void SceneManager::remove_sceneLoaded(SceneLoadedAction* handler) { RemoveEventHandler(sceneLoaded, handler); }
void SceneManager::add_sceneUnloaded(SceneUnloadedAction* handler) { AddEventHandler(sceneUnloaded, handler); }
void SceneManager::remove_sceneUnloaded(SceneUnloadedAction* handler) { RemoveEventHandler(sceneUnloaded, handler); }
void SceneManager::add_activeSceneChanged(ActiveSceneChangedAction* handler) { AddEventHandler(activeSceneChanged, handler); }
void SceneManager::remove_activeSceneChanged(ActiveSceneChangedAction* handler) { RemoveEventHandler(activeSceneChanged, handler); }

void SceneManager::Internal_SceneLoaded(Scene scene, LoadSceneMode mode)
{
    RaiseEvent(sceneLoaded, scene, mode);
}

void SceneManager::Internal_SceneUnloaded(Scene scene)
{
    RaiseEvent(sceneUnloaded, scene);
}

void SceneManager::Internal_ActiveSceneChanged(Scene previous, Scene next)
{
    RaiseEvent(activeSceneChanged, previous, next);
}

void RegisterSceneManagementClasses(const char* image)
{
    constexpr const char* kNamespace = "QuorlEngine.SceneManagement";
    // HoldsNoReferences is true only while Scene has no object pointer among its fields.
    Vaxo::ValueType<Scene>(image, kNamespace, "Scene")
        .Field<&Scene::m_Handle>("m_Handle", kVFieldAttrPrivate)
        .HoldsNoReferences();
    Vaxo::Enum<LoadSceneMode>(image, kNamespace, "LoadSceneMode")
        .Value("Single", LoadSceneMode::Single).Value("Additive", LoadSceneMode::Additive);
    Vaxo::Delegate<SceneLoadedAction>(image, kNamespace, "SceneLoadedAction");
    Vaxo::Delegate<SceneUnloadedAction>(image, kNamespace, "SceneUnloadedAction");
    Vaxo::Delegate<ActiveSceneChangedAction>(image, kNamespace, "ActiveSceneChangedAction");
    using Load = AsyncOperation* (*)(int32_t);
    using LoadInMode = AsyncOperation* (*)(int32_t, LoadSceneMode);
    // Both LoadScene overloads go in under one name and differ only in their parameters. The casts
    // choose which overload each entry means, since a bare &SceneManager::LoadScene would be
    // ambiguous.
    Vaxo::Class<SceneManager>(image, kNamespace, "SceneManager")
        .StaticField<&SceneManager::sceneLoaded>("sceneLoaded", kVFieldAttrPrivate)
        .StaticField<&SceneManager::sceneUnloaded>("sceneUnloaded", kVFieldAttrPrivate)
        .StaticField<&SceneManager::activeSceneChanged>("activeSceneChanged", kVFieldAttrPrivate)
        .Method<&SceneManager::GetActiveScene>("GetActiveScene")
        .Method<static_cast<Load>(&SceneManager::LoadScene)>("LoadScene")
        .Method<static_cast<LoadInMode>(&SceneManager::LoadScene)>("LoadScene")
        .Method<&SceneManager::add_sceneLoaded>("add_sceneLoaded").Method<&SceneManager::remove_sceneLoaded>("remove_sceneLoaded")
        .Method<&SceneManager::add_sceneUnloaded>("add_sceneUnloaded").Method<&SceneManager::remove_sceneUnloaded>("remove_sceneUnloaded")
        .Method<&SceneManager::add_activeSceneChanged>("add_activeSceneChanged")
        .Method<&SceneManager::remove_activeSceneChanged>("remove_activeSceneChanged")
        .Method<&SceneManager::Internal_SceneLoaded>("Internal_SceneLoaded")
        .Method<&SceneManager::Internal_SceneUnloaded>("Internal_SceneUnloaded")
        .Method<&SceneManager::Internal_ActiveSceneChanged>("Internal_ActiveSceneChanged")
        .Method<&SceneManager::get_sceneCountInBuildSettings>("get_sceneCountInBuildSettings");
}
}
