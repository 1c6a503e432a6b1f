#pragma once
#include "Runtime/GfxDevice/DynamicVBO.h"

// Hands out no space, so nothing is ever drawn from it: the dynamic VBO of devices that draw
// nothing.
class EmptyDynamicVBO : public DynamicVBO
{
protected:
    void* AllocateVertexSpace(uint32_t, const DynamicVBOChunkHandle&) override { return nullptr; }
    void* AllocateIndexSpace(uint32_t, const DynamicVBOChunkHandle&) override { return nullptr; }
    void DrawChunkRanges(const DynamicVBOChunkHandle&, uint32_t, uint32_t, VertexDeclaration*, DrawBuffersRange*, uint32_t,
                         uint32_t) override
    {
    }
    void CommitChunk(const DynamicVBOChunkHandle&, uint32_t, uint32_t) override {}
};
