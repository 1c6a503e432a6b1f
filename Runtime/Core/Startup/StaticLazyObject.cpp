#include "Runtime/Core/Startup/StaticLazyObject.h"

#include <cstring>

#include "Runtime/Core/Startup/InitCleanup.h"

namespace
{
void CopyName(char (&target)[StaticLazyObjectBase::kNameCapacity], const char* source)
{
    std::strncpy(target, source != nullptr ? source : "", StaticLazyObjectBase::kNameCapacity - 1);
    target[StaticLazyObjectBase::kNameCapacity - 1] = '\0';
}
}

StaticLazyObjectBase::StaticLazyObjectBase(MemoryLabel label, size_t alignment, CreateFunction create, DestroyFunction destroy)
    : m_Label(label), m_Alignment(alignment), m_Create(create), m_Destroy(destroy)
{
}

void StaticLazyObjectBase::Register(const char* name, const char* area, CreateMode mode, int order)
{
    CopyName(m_Name, name);
    CopyName(m_Area, area);
    if (mode == kCreateAtRegistration)
        CreateIfMissing(this);
    RegisterInitAndCleanup(mode == kCreateAtInit ? &CreateIfMissing : nullptr, &DestroyObject, order, this);
}

void* StaticLazyObjectBase::GetOrCreateObject()
{
    if (void* object = m_Object.load(std::memory_order_acquire))
        return object;
    CreateIfMissing(this);
    return m_Object.load(std::memory_order_acquire);
}

void StaticLazyObjectBase::CreateIfMissing(void* self)
{
    StaticLazyObjectBase& record = *static_cast<StaticLazyObjectBase*>(self);
    std::lock_guard<std::mutex> lock(record.m_CreateMutex);
    if (record.m_Object.load(std::memory_order_relaxed) == nullptr)
        record.m_Object.store(record.m_Create(record.m_Label, record.m_Alignment), std::memory_order_release);
}

void StaticLazyObjectBase::DestroyObject(void* self)
{
    StaticLazyObjectBase& record = *static_cast<StaticLazyObjectBase*>(self);
    void* object = record.m_Object.exchange(nullptr, std::memory_order_acq_rel);
    if (object != nullptr)
        record.m_Destroy(object, record.m_Label);
}
