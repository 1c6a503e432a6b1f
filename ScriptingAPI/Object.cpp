#include "ScriptingAPI/Object.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Runtime/Mono/ManagedWrapper.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(Object, m_CachedPtr) == offsetof(ManagedWrapperLayout, cachedPtr), "the engine reads the native pointer here");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<int32_t (*)()> s_GetOffsetOfInstanceID("QuorlEngine.Object::GetOffsetOfInstanceIDInCPlusPlusObject()");
Vaxo::InternalCall<void (*)()> s_EnsureRunningOnMainThread("QuorlEngine.Object::EnsureRunningOnMainThread()");
Vaxo::InternalCall<int32_t (*)(int32_t)> s_DoesObjectWithInstanceIDExist("QuorlEngine.Object::DoesObjectWithInstanceIDExist(System.Int32)");
Vaxo::InternalCall<VString* (*)(Object*)> s_GetName("QuorlEngine.Object::get_name()");
Vaxo::InternalCall<void (*)(Object*, VString*)> s_SetName("QuorlEngine.Object::set_name(System.String)");
Vaxo::InternalCall<int32_t (*)(Object*)> s_GetHideFlags("QuorlEngine.Object::get_hideFlags()");
Vaxo::InternalCall<void (*)(Object*, int32_t)> s_SetHideFlags("QuorlEngine.Object::set_hideFlags(QuorlEngine.HideFlags)");
Vaxo::InternalCall<VString* (*)(Object*)> s_ToString("QuorlEngine.Object::ToString(QuorlEngine.Object)");
}

int32_t Object::GetOffsetOfInstanceIDInCPlusPlusObject() { return s_GetOffsetOfInstanceID.Get()(); }
void Object::EnsureRunningOnMainThread() { s_EnsureRunningOnMainThread.Get()(); }
bool Object::DoesObjectWithInstanceIDExist(int32_t instanceID) { return s_DoesObjectWithInstanceIDExist.Get()(instanceID) != 0; }
VString* Object::get_name() { return s_GetName.Get()(this); }
void Object::set_name(VString* name) { s_SetName.Get()(this, name); }
int32_t Object::get_hideFlags() { return s_GetHideFlags.Get()(this); }
void Object::set_hideFlags(int32_t flags) { s_SetHideFlags.Get()(this, flags); }
VString* Object::ToString() { return s_ToString.Get()(this); }

bool Object::CompareObjects(Object* lhs, Object* rhs)
{
    const bool lhsNull = lhs == nullptr || lhs->m_CachedPtr == nullptr;
    const bool rhsNull = rhs == nullptr || rhs->m_CachedPtr == nullptr;
    if (lhsNull || rhsNull)
        return lhsNull && rhsNull;
    return lhs == rhs;
}

void RegisterObjectClass(const char* image)
{
    Vaxo::Class<Object>(image, "QuorlEngine", "Object")
        .Field<&Object::m_CachedPtr>("m_CachedPtr", kVFieldAttrPrivate)
        .Method<&Object::GetOffsetOfInstanceIDInCPlusPlusObject>("GetOffsetOfInstanceIDInCPlusPlusObject")
        .Method<&Object::EnsureRunningOnMainThread>("EnsureRunningOnMainThread")
        .Method<&Object::DoesObjectWithInstanceIDExist>("DoesObjectWithInstanceIDExist")
        .Method<&Object::get_name>("get_name")
        .Method<&Object::set_name>("set_name")
        .Method<&Object::get_hideFlags>("get_hideFlags")
        .Method<&Object::set_hideFlags>("set_hideFlags")
        .Override<&Object::ToString>("ToString")
        .Method<&Object::op_Equality>("op_Equality")
        .Method<&Object::op_Inequality>("op_Inequality")
        .Method<&Object::op_Implicit>("op_Implicit");
}
}
