#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"

// The arguments of one call from native code into a managed method: at most ten. Value
// arguments are kept in the block's own slots; the runtime receives one pointer per argument.
// Managed strings, objects and arrays are held only here: keep the block on the stack, where the
// collector sees them.
class InvocationArguments
{
public:
    static constexpr int32_t kMaxArguments = 10;

    enum Kind : int32_t
    {
        kBool = 0, kInt = 1, kFloat = 2, kString = 3, kObject = 4,
        kStruct = 5, kArray = 6, kEnum = 7, kInt64 = 8, kIntPtr = 9,
    };

    // Each Add answers false, adding nothing, once the block is full.
    bool AddBool(bool value);
    bool AddInt(int32_t value);
    bool AddFloat(float value);
    // A new managed string made from the UTF-8 text.
    bool AddString(const char* utf8);
    bool AddObject(ManagedObjectPtr object);
    // The caller's value-type data, not copied: it must outlive the call.
    bool AddStruct(void* data);
    bool AddArray(ManagedArrayPtr array);
    bool AddEnum(int32_t value);
    bool AddInt64(int64_t value);
    bool AddIntPtr(intptr_t value);

    // Drops surplus arguments from the end when the method takes fewer.
    void AdjustToMethod(ManagedMethodPtr method);
    void Clear();

    int32_t GetCount() const { return m_Count; }
    Kind GetKind(int32_t index) const { return static_cast<Kind>(m_Kinds[index]); }
    void** GetPointers() { return m_Arguments; }

private:
    bool HasRoom() const;
    template<class T>
    bool AddValue(Kind kind, T value);
    bool AddPointer(Kind kind, void* pointer);

    uint64_t m_Values[kMaxArguments] = {};
    void* m_Arguments[kMaxArguments] = {};
    int32_t m_Kinds[kMaxArguments] = {};
    int32_t m_Count = 0;
};
