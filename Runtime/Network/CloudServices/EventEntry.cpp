#include "Runtime/Network/CloudServices/EventEntry.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace QuorlEngine::CloudWebService
{
EventEntry* EventEntry::Create(const std::string& text, uint32_t flags, const std::string& group)
{
    EventEntry* entry = QUORL_NEW(EventEntry, kMemCloudService);
    entry->text = text;
    entry->flags = flags;
    entry->group = group;
    return entry;
}

void EventEntry::Release()
{
    if (referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        QUORL_DELETE(this, kMemCloudService);
}
} // namespace QuorlEngine::CloudWebService
