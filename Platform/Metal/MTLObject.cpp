#include "Platform/Metal/MTLObject.h"

#include <vector>

namespace
{
// Each pool is the index into the thread's object list where it begins.
struct MetalAutoreleasePools
{
    std::vector<MTLObject*> objects;
    std::vector<size_t> starts;

    void PopInnermost()
    {
        const size_t start = starts.back();
        starts.pop_back();
        std::vector<MTLObject*> drained(objects.begin() + static_cast<std::ptrdiff_t>(start), objects.end());
        objects.resize(start);
        for (MTLObject* object : drained)
            object->release();
    }

    // A thread that ends with pools still pushed drains them, as the platform does: the process's
    // exit from inside a frame (the player quitting) ends the main thread inside the frame's pool.
    ~MetalAutoreleasePools()
    {
        while (!starts.empty())
            PopInnermost();
    }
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
    if (!t_MetalPools.starts.empty())
        t_MetalPools.PopInnermost();
}

int32_t MTLAutoreleasedObjectCount()
{
    return static_cast<int32_t>(t_MetalPools.objects.size());
}
