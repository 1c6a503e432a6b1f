#pragma once
#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

// A static object that lives in engine memory: created at registration, by the init/cleanup
// table's init run or by its first GetOrCreate, and destroyed by the table's cleanup run, after
// which the pointer is null again. Threads may race to its first GetOrCreate (a worker's job and
// the main thread both reach the background worker): one creates it, the others wait for it and
// see it whole.
class StaticLazyObjectBase
{
public:
    enum CreateMode
    {
        kCreateAtRegistration = 0,
        kCreateAtInit = 1,
        // No init entry: the first GetOrCreate creates it; cleanup still destroys it.
        kCreateOnFirstUse = 2,
    };

    static constexpr size_t kNameCapacity = 32;
    static constexpr size_t kAlignment = 16;

    const char* GetName() const { return m_Name; }
    const char* GetArea() const { return m_Area; }
    MemoryLabel GetLabel() const { return m_Label; }
    size_t GetAlignment() const { return m_Alignment; }

    // Destroys the object now (nothing when there is none); a later GetOrCreate makes a new one.
    void Destroy() { DestroyObject(this); }

protected:
    using CreateFunction = void* (*)(MemoryLabel label, size_t alignment);
    using DestroyFunction = void (*)(void* object, MemoryLabel label);

    StaticLazyObjectBase(MemoryLabel label, size_t alignment, CreateFunction create, DestroyFunction destroy);
    ~StaticLazyObjectBase() = default;

    // Copies name and area (at most 31 characters each), then creates the object at once, registers
    // its creation or leaves it to the first use; in every case registers its destruction.
    void Register(const char* name, const char* area, CreateMode mode, int order);
    void* GetOrCreateObject();

    std::atomic<void*> m_Object { nullptr };

private:
    static void CreateIfMissing(void* self);
    static void DestroyObject(void* self);

    MemoryLabel m_Label;
    size_t m_Alignment;
    CreateFunction m_Create;
    DestroyFunction m_Destroy;
    std::mutex m_CreateMutex;
    char m_Name[kNameCapacity] = {};
    char m_Area[kNameCapacity] = {};
};

template<class T>
class StaticLazyObject : public StaticLazyObjectBase
{
public:
    StaticLazyObject(const char* name, const char* area, MemoryLabel label, CreateMode mode, int order = 0)
        : StaticLazyObjectBase(label, alignof(T) > kAlignment ? alignof(T) : kAlignment, &CreateInstance, &DestroyInstance)
    {
        Register(name, area, mode, order);
    }

    // Null before creation and after cleanup.
    T* Get() const { return static_cast<T*>(m_Object.load(std::memory_order_acquire)); }
    T& GetOrCreate() { return *static_cast<T*>(GetOrCreateObject()); }

private:
    static void* CreateInstance(MemoryLabel label, size_t alignment)
    {
        void* memory = AllocateMemory(sizeof(T), alignment, label, kAllocateOptionNone, __FILE__, __LINE__);
        return new (memory) T();
    }

    static void DestroyInstance(void* object, MemoryLabel label) { QuorlDelete(static_cast<T*>(object), label); }
};
