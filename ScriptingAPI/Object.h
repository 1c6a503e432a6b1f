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
};

void RegisterObjectClass(const char* image);
}
