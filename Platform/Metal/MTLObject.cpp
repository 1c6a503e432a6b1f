#include "Platform/Metal/MTLObject.h"

#include <vector>

namespace
{
// Each pool is the index into the thread's object list where it begins.
struct MetalAutoreleasePools
{
    std::vector<MTLObject*> objects;
    std::vector<size_t> starts;
};

thread_local MetalAutoreleasePools t_MetalPools;
}

MTLObject* MTLObject::retain()
{
    m_RetainCount.fetch_add(1, std::memory_order_relaxed);
    return this;
}

void MTLObject::release()
{
    if (m_RetainCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

MTLObject* MTLObject::autorelease()
{
    if (!t_MetalPools.starts.empty())
        t_MetalPools.objects.push_back(this);
    return this;
}

void MTLPushAutoreleasePool()
{
    t_MetalPools.starts.push_back(t_MetalPools.objects.size());
}

void MTLPopAutoreleasePool()
{
    if (t_MetalPools.starts.empty())
        return;
    const size_t start = t_MetalPools.starts.back();
    t_MetalPools.starts.pop_back();
    std::vector<MTLObject*> drained(t_MetalPools.objects.begin() + static_cast<std::ptrdiff_t>(start), t_MetalPools.objects.end());
    t_MetalPools.objects.resize(start);
    for (MTLObject* object : drained)
        object->release();
}

int32_t MTLAutoreleasedObjectCount()
{
    return static_cast<int32_t>(t_MetalPools.objects.size());
}
