#pragma once
#include "Runtime/GfxDevice/DynamicVBO.h"

// Hands out no space, so nothing is ever drawn from it: the dynamic VBO of devices that do not
// draw geometry through one yet.
class EmptyDynamicVBO : public DynamicVBO
{
public:
    bool GetChunk(uint32_t, uint32_t, uint32_t, GfxPrimitiveType, DynamicVBOChunkHandle&) override { return false; }
    void ReleaseChunk(DynamicVBOChunkHandle&, uint32_t, uint32_t) override {}
    void DrawChunk(const DynamicVBOChunkHandle&, const VertexChannelBinding&, uint32_t, VertexDeclaration*) override {}
    void NextFrame(uint16_t) override {}
};
