#pragma once
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"

class SharedLightData;

// The buffer runs at that event of every later shadow render of the light; the record keeps a
// reference. Change only a record no job holds (Light::GetWritableData).
void AddLightCommandBuffer(SharedLightData& light, LightEvent event, RenderingCommandBuffer& buffer);
// The light's buffers by event; lists without buffers when none was attached.
const CommandBufferEventLists& GetLightCommandBuffers(const SharedLightData& light);
