/*
 * Hands out per-draw constant memory from a ring of shared buffers. Advance opens a frame,
 * BeginDrawBlock lays out the stages' blocks at m_Used, and CarryForward moves the block on after
 * a draw.
 */
#include "Runtime/GfxDevice/metal/ConstantBufferRingMetal.h"

#include <cstring>
#include <string>

#include "Platform/Metal/MTLDevice.h"

namespace
{
constexpr uint32_t kMetalConstantAlignment = 256;

uint32_t AlignMetalConstants(uint32_t bytes)
{
    // Rounds up to a multiple of 256: 300 becomes 512, 256 stays 256 and 0 stays 0.
    return (bytes + kMetalConstantAlignment - 1) / kMetalConstantAlignment * kMetalConstantAlignment;
}
}

void ConstantBufferRingMetal::TakeFreshBuffer(MTLDevice& device, int32_t frameNumber)
{
    MTLRef<MTLBuffer>& buffer = m_Buffers[size_t(m_Index)];
    // Command buffers in flight hold the driver's own reference to the old storage.
    buffer = MTLRef<MTLBuffer>::Adopt(device.newBufferWithLength(kBufferSize, MTLResourceStorageModeShared));
    buffer->setLabel("ConstBuffer_" + std::to_string(frameNumber));
    m_Contents = static_cast<uint8_t*>(buffer->contents());
    m_Used = 0;
}

void ConstantBufferRingMetal::Advance(MTLDevice& device, int32_t frameNumber, int32_t lastCompletedFrame)
{
    m_Index = (m_Index + 1) % kRingSize;
    if (!m_Buffers[size_t(m_Index)] || m_LastUsedFrame[size_t(m_Index)] > lastCompletedFrame)
        TakeFreshBuffer(device, frameNumber);
    m_LastUsedFrame[size_t(m_Index)] = frameNumber;
    // Set here as well because a recycled buffer does not pass through TakeFreshBuffer.
    m_Contents = static_cast<uint8_t*>(m_Buffers[size_t(m_Index)]->contents());
    m_Used = 0;
    m_StageOffsets.fill(0);
    m_StageSizes.fill(0);
    m_DrawBlockSize = 0;
}

void ConstantBufferRingMetal::BeginDrawBlock(MTLDevice& device, const std::array<uint32_t, kStageCount>& stageSizes, int32_t frameNumber)
{
    // Steps over the previous block, which encoded draws may still read.
    m_Used += m_DrawBlockSize;
    m_DrawBlockSize = 0;
    m_StageOffsets.fill(0);
    m_StageSizes = stageSizes;
    for (int stage = 0; stage < kStageCount; ++stage)
    {
        if (stageSizes[size_t(stage)] == 0)
            continue;
        m_StageOffsets[size_t(stage)] = m_DrawBlockSize;
        // Sizes {300, 0, 64, 0, 0, 0} give stage 0 offset 0, stage 2 offset 512 and a block of 768
        // bytes.
        m_DrawBlockSize = AlignMetalConstants(m_DrawBlockSize + stageSizes[size_t(stage)]);
    }
    if (m_Used + m_DrawBlockSize > kBufferSize)
        TakeFreshBuffer(device, frameNumber);
    std::memset(m_Contents + m_Used, 0, m_DrawBlockSize);
}

void ConstantBufferRingMetal::CarryForward(MTLDevice& device, int32_t frameNumber)
{
    if (m_DrawBlockSize == 0)
        return;
    const uint8_t* block = m_Contents + m_Used;
    // TakeFreshBuffer replaces the reference in the ring while `block` still points into the old
    // storage; this second reference keeps that memory alive until the copy is done.
    MTLRef<MTLBuffer> keep = m_Buffers[size_t(m_Index)];
    m_Used += m_DrawBlockSize;
    // With a 768-byte block and m_Used at 523776, the sum 524544 exceeds 524288, so the copy goes
    // to the start of a fresh buffer.
    if (m_Used + m_DrawBlockSize > kBufferSize)
        TakeFreshBuffer(device, frameNumber);
    std::memcpy(m_Contents + m_Used, block, m_DrawBlockSize);
}

void ConstantBufferRingMetal::Release()
{
    for (MTLRef<MTLBuffer>& buffer : m_Buffers)
        buffer.Reset();
    m_Contents = nullptr;
}
