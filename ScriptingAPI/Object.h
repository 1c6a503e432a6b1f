#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/ScriptValueTypes.h"

struct VString;

namespace QuorlEngine
{
// QuorlEngine.Object: the base of every engine object seen from scripts. Its first field points
// at the native object; most members are internal calls into the engine.
struct Object : VObject
{
    void* m_CachedPtr;

    // Where every native object keeps its instance ID; -1 until the first GetInstanceID asks.
    static inline int32_t s_InstanceIDOffset = -1;

    static int32_t GetOffsetOfInstanceIDInCPlusPlusObject();
    static void EnsureRunningOnMainThread();
    static bool DoesObjectWithInstanceIDExist(int32_t instanceID);

    VString* get_name();
    void set_name(VString* name);
    int32_t get_hideFlags();
    void set_hideFlags(int32_t flags);
    VString* ToString();
    // Read from the native object; 0 once it is gone.
    int32_t GetInstanceID();
    // The managed object's identity: stable across the native object's destruction.
    int32_t GetHashCode();
    bool Equals(VObject* other);
    void* GetNativePointer() { return m_CachedPtr; }

    // Equality as scripts see it: a destroyed object (its native side gone) equals null, and two
    // live references are equal only when they are the same object. Vaxo::Ref<Object> uses it.
    // Inline: the game tests its objects for life on every frame, and a constant null side folds.
    static bool CompareObjects(Object* lhs, Object* rhs)
    {
        if (lhs != nullptr && rhs != nullptr)
            return lhs == rhs;
        const bool lhsNull = lhs == nullptr || lhs->m_CachedPtr == nullptr;
        const bool rhsNull = rhs == nullptr || rhs->m_CachedPtr == nullptr;
        return lhsNull && rhsNull;
    }
    static bool op_Equality(Object* lhs, Object* rhs) { return CompareObjects(lhs, rhs); }
    static bool op_Inequality(Object* lhs, Object* rhs) { return !CompareObjects(lhs, rhs); }
    static bool op_Implicit(Object* exists) { return !CompareObjects(exists, nullptr); }
    static bool IsNativeAlive(Object* object);

    // Copies of an object (a game object or component brings its whole hierarchy), named "(Clone)".
    static Object* Instantiate(Object* original);
    static Object* Instantiate(Object* original, Vector3 position, Quaternion rotation);
    static Object* Internal_CloneSingle(Object* original);
    static Object* Internal_InstantiateSingle(Object* original, Vector3 position, Quaternion rotation);
    template<class T>
    static T* Instantiate(T* original)
    {
        RequireOriginal(original);
        return CheckedCast<T>(Internal_CloneSingle(original));
    }

    static void Destroy(Object* object, float delay);
    static void Destroy(Object* object) { Destroy(object, 0.0f); }
    static void DestroyObject(Object* object, float delay);
    static void DestroyObject(Object* object) { DestroyObject(object, 0.0f); }
    static void DestroyImmediate(Object* object, bool allowDestroyingAssets);
    static void DestroyImmediate(Object* object) { DestroyImmediate(object, false); }
    static void DontDestroyOnLoad(Object* target);

    static VArrayOf<Object*>* FindObjectsOfType(VObject* type);
    static VArrayOf<Object*>* FindSceneObjectsOfType(VObject* type);
    static VArrayOf<Object*>* FindObjectsOfTypeIncludingAssets(VObject* type);
    // The first object found, null when there is none; a null type raises NullReferenceException.
    static Object* FindObjectOfType(VObject* type);
    template<class T>
    static VArrayOf<T*>* FindObjectsOfType()
    {
        return CastObjectArray<T>(FindObjectsOfType(TypeOf<T>()));
    }
    template<class T>
    static T* FindObjectOfType()
    {
        return CheckedCast<T>(FindObjectOfType(TypeOf<T>()));
    }

private:
    // Instantiate refuses a null reference (not a destroyed one) before reaching the engine.
    static void RequireOriginal(Object* original);
};

void RegisterObjectClass(const char* image);
}
