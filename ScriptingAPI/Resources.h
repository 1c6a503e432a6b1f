#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/CheckedCast.h"

namespace QuorlEngine
{
struct Object;
struct AsyncOperation;

// The player's resources by path (a static class).
struct Resources : VObject
{
    // Sees every typed load's path and result and answers the object the caller gets: tests
    // count loads with it or hand a caller an object of another kind. Null outside tests.
    using LoadHook = Object* (*)(VString* path, Object* loaded);
    static inline LoadHook loadHook = nullptr;

    // The first resource at the path (either separator, any ASCII case) whose object is of the type,
    // or its game object's component of the type; null when none.
    static Object* Load(VString* path, VObject* systemType);
    // Any object at the path.
    static Object* Load(VString* path);
    static VArrayOf<Object*>* LoadAll(VString* path, VObject* systemType);
    // Unloads, on the loading queue, every asset that neither live objects nor scripts refer to.
    static AsyncOperation* UnloadUnusedAssets();

    template<class T>
    static T* Load(VString* path)
    {
        return CheckedCast<T>(Load(path, TypeOf<T>()));
    }
    template<class T>
    static VArrayOf<T*>* LoadAll(VString* path)
    {
        return CastObjectArray<T>(LoadAll(path, TypeOf<T>()));
    }
};

void RegisterResourcesClass(const char* image);
}
