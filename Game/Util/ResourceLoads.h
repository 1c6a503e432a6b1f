#pragma once
#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Resources.h"

// Typed loads from the application's resource folders. A missing resource gives null, or an
// empty array for the list loads.
namespace Game
{
// The list loads warn with these when they kept fewer items than they loaded.
inline constexpr const char* kDroppedResourcesPrefix = "Resources dropped while loading as ";
inline constexpr const char* kDroppedComponentsText = "Resources dropped while loading components: objects without the component";

struct ResourceLoads
{
    // A copy of the prefab at the path, and the copy's T component (null when it has none; the
    // copy stays in the scene either way).
    template<class T>
    static T* InstantiateFromResources(VString* path)
    {
        QuorlEngine::GameObject* prefab = LoadGameObject(path);
        if (!QuorlEngine::Object::op_Implicit(prefab))
            return nullptr;
        return QuorlEngine::Object::Instantiate(prefab)->template GetComponent<T>();
    }

    // The prefab's own T component, without a copy.
    template<class T>
    static T* LoadPrefabComponent(VString* path)
    {
        QuorlEngine::GameObject* prefab = LoadGameObject(path);
        return QuorlEngine::Object::op_Implicit(prefab) ? prefab->template GetComponent<T>() : nullptr;
    }

    // The object at the path as a T; an object of another type raises an invalid cast.
    template<class T>
    static T* LoadResourceAs(VString* path)
    {
        return QuorlEngine::CheckedCast<T>(QuorlEngine::Resources::Load(path, QuorlEngine::TypeOf<T>()));
    }

    // Every T under the path, in reverse load order; objects destroyed meanwhile are left out,
    // with a warning naming T.
    template<class T>
    static VArrayOf<T*>* LoadAllToList(VString* path)
    {
        VArrayOf<QuorlEngine::Object*>* loaded = QuorlEngine::Resources::LoadAll(path, QuorlEngine::TypeOf<T>());
        VArrayOf<T*>* kept = KeepBackwards<T>(loaded, [](QuorlEngine::Object* object) { return QuorlEngine::CheckedCast<T>(object); });
        if (kept->length < Vaxo::ArrayLength(loaded))
            QuorlEngine::Debug::LogWarning(kDroppedResourcesPrefix + std::string(Vaxo::ClassOfType<T*>()->name));
        return kept;
    }

    // The T components of the game objects under the path, in reverse load order; with
    // `instantiate`, of a copy of each (copies without one stay in the scene).
    template<class T>
    static VArrayOf<T*>* LoadAllComponentsToList(VString* path, bool instantiate)
    {
        VArrayOf<QuorlEngine::Object*>* loaded = QuorlEngine::Resources::LoadAll(path, QuorlEngine::TypeOf<QuorlEngine::GameObject>());
        VArrayOf<T*>* kept = KeepBackwards<T>(loaded, [instantiate](QuorlEngine::Object* object) -> T* {
            if (!QuorlEngine::Object::op_Implicit(object))
                return nullptr;
            QuorlEngine::Object* source = instantiate ? QuorlEngine::Object::Instantiate(object) : object;
            return QuorlEngine::CheckedCast<QuorlEngine::GameObject>(source)->template GetComponent<T>();
        });
        if (kept->length < Vaxo::ArrayLength(loaded))
            QuorlEngine::Debug::LogWarning(kDroppedComponentsText);
        return kept;
    }

private:
    static QuorlEngine::GameObject* LoadGameObject(VString* path)
    {
        return QuorlEngine::CheckedCast<QuorlEngine::GameObject>(QuorlEngine::Resources::Load(path, QuorlEngine::TypeOf<QuorlEngine::GameObject>()));
    }

    // The items `take` gives for the loaded objects, walked from the last to the first, live ones only.
    template<class T, class Take>
    static VArrayOf<T*>* KeepBackwards(VArrayOf<QuorlEngine::Object*>* loaded, Take take)
    {
        VList<T*>* kept = Vaxo::NewList<T*>();
        for (int32_t i = Vaxo::ArrayLength(loaded) - 1; i >= 0; --i)
        {
            T* item = take(VArrayElements<QuorlEngine::Object*>(loaded)[i]);
            if (QuorlEngine::Object::op_Implicit(item))
                kept->Add(item);
        }
        return kept->ToArray();
    }
};
}
