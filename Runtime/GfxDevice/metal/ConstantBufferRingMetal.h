#pragma once
#include <array>
#include <cstdint>

#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLResources.h"

class MTLDevice;

// Data types of a constant beyond the engine's float, int, bool and uint: half and short.
constexpr int32_t kMetalConstantHalf = 3;
constexpr int32_t kMetalConstantShort = 4;

// Writes element `element` of a constant converted from float to its data type: floats and ints
// 4 bytes, bools 1 byte (1 for non-zero), halves and shorts 2 bytes.
void WriteMetalConstant(uint8_t* out, int32_t dataType, uint32_t element, float value);

// The per-draw constant blocks: carved out of four 512 KiB buffers recycled by frame number. A
// draw block holds one 256-byte aligned block per stage; after a draw the block is copied
// forward, so the next draw starts from the same values and the GPU keeps reading the old copy.
class ConstantBufferRingMetal
{
public:
    static constexpr uint32_t kBufferSize = 524288;
    static constexpr int kRingSize = 4;
    static constexpr int kStageCount = 6;

    // Once per frame: the next ring position, a fresh buffer when its last frame may still run.
    void Advance(MTLDevice& device, int32_t frameNumber, int32_t lastCompletedFrame);
    // A new draw block sized for the stages' block sizes (0: the stage has none).
    void BeginDrawBlock(MTLDevice& device, const std::array<uint32_t, kStageCount>& stageSizes, int32_t frameNumber);
    // After a draw: the block is copied to the next free position.
    void CarryForward(MTLDevice& device, int32_t frameNumber);

    uint8_t* StageData(int stage) { return m_Contents + m_Used + m_StageOffsets[size_t(stage)]; }
    uint32_t StageOffset(int stage) const { return m_Used + m_StageOffsets[size_t(stage)]; }
    bool StageHasBlock(int stage) const { return m_StageSizes[size_t(stage)] != 0; }
    MTLBuffer* CurrentBuffer() const { return m_Buffers[size_t(m_Index)].get(); }
    uint32_t Used() const { return m_Used; }
    uint32_t DrawBlockSize() const { return m_DrawBlockSize; }
    int Index() const { return m_Index; }
    int32_t LastUsedFrame(int index) const { return m_LastUsedFrame[size_t(index)]; }
    void Release();

private:
    void TakeFreshBuffer(MTLDevice& device, int32_t frameNumber);

    uint32_t m_Used = 0;
    std::array<uint32_t, kStageCount> m_StageOffsets{};
    std::array<uint32_t, kStageCount> m_StageSizes{};
    uint32_t m_DrawBlockSize = 0;
    std::array<MTLRef<MTLBuffer>, kRingSize> m_Buffers;
    uint8_t* m_Contents = nullptr;
    int m_Index = kRingSize - 1;
    std::array<int32_t, kRingSize> m_LastUsedFrame{};
};
