/*
 * Loads assets by path and unloads unused ones through engine calls. The untyped Load and the
 * header's typed templates all funnel into the Load that takes a type, so that one is the single
 * place where loadHook steps in.
 */
#include "ScriptingAPI/Resources.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
namespace
{
// Their bodies come with the resource path table's script side.
Vaxo::InternalCall<Object* (*)(VString*, VObject*)> s_Load("QuorlEngine.Resources::Load(System.String,System.Type)");
Vaxo::InternalCall<VArrayOf<Object*>* (*)(VString*, VObject*)> s_LoadAll("QuorlEngine.Resources::LoadAll(System.String,System.Type)");
Vaxo::InternalCall<AsyncOperation* (*)()> s_UnloadUnusedAssets("QuorlEngine.Resources::UnloadUnusedAssets()");
}

Object* Resources::Load(VString* path, VObject* systemType)
{
    Object* loaded = s_Load.Get()(path, systemType);
    // The hook also sees a null result when nothing was found, and its answer replaces the loaded
    // object entirely. LoadAll does not pass through it.
    return loadHook != nullptr ? loadHook(path, loaded) : loaded;
}
Object* Resources::Load(VString* path) { return Load(path, TypeOf<Object>()); }
VArrayOf<Object*>* Resources::LoadAll(VString* path, VObject* systemType) { return s_LoadAll.Get()(path, systemType); }
AsyncOperation* Resources::UnloadUnusedAssets() { return s_UnloadUnusedAssets.Get()(); }

void RegisterResourcesClass(const char* image)
{
    using LoadOfType = Object* (*)(VString*, VObject*);
    using LoadAny = Object* (*)(VString*);
    using LoadAllOfType = VArrayOf<Object*>* (*)(VString*, VObject*);
    // The casts are needed because Load and LoadAll are overloaded, also by templates, and a bare
    // address would be ambiguous. The templates are not registered and serve C++ callers.
    Vaxo::Class<Resources>(image, "QuorlEngine", "Resources")
        .Method<static_cast<LoadOfType>(&Resources::Load)>("Load")
        .Method<static_cast<LoadAny>(&Resources::Load)>("Load")
        .Method<static_cast<LoadAllOfType>(&Resources::LoadAll)>("LoadAll")
        .Method<&Resources::UnloadUnusedAssets>("UnloadUnusedAssets");
}
}
