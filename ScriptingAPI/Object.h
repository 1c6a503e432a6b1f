#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

struct VString;

namespace QuorlEngine
{
// QuorlEngine.Object: the base of every engine object seen from scripts. Its first field points
// at the native object; most members are internal calls into the engine.
struct Object : VObject
{
    void* m_CachedPtr;

    static int32_t GetOffsetOfInstanceIDInCPlusPlusObject();
    static void EnsureRunningOnMainThread();
    static bool DoesObjectWithInstanceIDExist(int32_t instanceID);

    VString* get_name();
    void set_name(VString* name);
    int32_t get_hideFlags();
    void set_hideFlags(int32_t flags);
    VString* ToString();

    // Equality as scripts see it: a destroyed object (its native side gone) equals null, and two
    // live references are equal only when they are the same object. Vaxo::Ref<Object> uses it.
    static bool CompareObjects(Object* lhs, Object* rhs);
    static bool op_Equality(Object* lhs, Object* rhs) { return CompareObjects(lhs, rhs); }
    static bool op_Inequality(Object* lhs, Object* rhs) { return !CompareObjects(lhs, rhs); }
    static bool op_Implicit(Object* exists) { return !CompareObjects(exists, nullptr); }
};

void RegisterObjectClass(const char* image);
}
