#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexDeclarationCache.h"

class GfxDevice;

// The OpenGL ES declaration: the channel layout itself, read when attributes are set up.
class VertexDeclarationGLES : public VertexDeclaration
{
public:
    explicit VertexDeclarationGLES(const VertexChannelLayout& channelLayout) : layout(channelLayout) {}

    VertexChannelLayout layout;
};

class VertexDeclarationCacheGLES : public VertexDeclarationCache
{
public:
    ~VertexDeclarationCacheGLES() override { Clear(); }

protected:
    VertexDeclaration* CreateDeclaration(const VertexChannelLayout& layout) override;
    void DestroyDeclaration(VertexDeclaration* declaration) override;
};

// Makes GL's vertex attributes match what the program reads (the binding) from where the layout
// puts each channel in the streams. `firstVertex` shifts every attribute by that many vertices
// (for drivers without a base vertex); a channel in stream `streamCount` reads the device's
// constant stream sized for `defaultVertexCount` vertices (none when 0). Locations the binding
// leaves unused are disabled, except location 0.
void SetupVertexAttributes(GfxDevice& device, const VertexChannelBinding& binding, const VertexChannelLayout& layout,
                           const VertexStreamSource* streams, uint32_t firstVertex, uint32_t streamCount,
                           uint32_t defaultVertexCount);
