/*
 * Command buffers hang off a light's shared record in a holder made on the first attach, so a
 * light without buffers costs just a null pointer and its readers get one shared empty set
 * instead.
 */
#include "Runtime/RenderLoops/LightCommandBuffers.h"

#include "Runtime/Camera/Lights/LightEventCommands.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
// What a light record holds: one list per light event.
class LightCommandBufferLists : public LightEventCommands
{
public:
    LightCommandBufferLists() = default;
    LightCommandBufferLists(const LightCommandBufferLists& other) = default;

    LightEventCommands* Duplicate() const override { return QUORL_NEW(LightCommandBufferLists, kMemRenderer, *this); }

    CommandBufferEventLists lists {kLightEventCount};
};
}

void AddLightCommandBuffer(SharedLightData& light, LightEvent event, RenderingCommandBuffer& buffer)
{
    if (light.commandBuffers == nullptr)
        light.commandBuffers = QUORL_NEW(LightCommandBufferLists, kMemRenderer);
    // The cast is unchecked, so commandBuffers must point to a LightCommandBufferLists.
    static_cast<LightCommandBufferLists*>(light.commandBuffers)->lists.AddCommandBuffer(event, buffer);
}

const CommandBufferEventLists& GetLightCommandBuffers(const SharedLightData& light)
{
    // Built with a list for each event, so callers can use it like a real one.
    static const CommandBufferEventLists s_NoBuffers(kLightEventCount);
    return light.commandBuffers != nullptr ? static_cast<const LightCommandBufferLists*>(light.commandBuffers)->lists : s_NoBuffers;
}
