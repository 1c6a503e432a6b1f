#pragma once
// What the animation runtime core's tests share: an allocator that records what it hands out (and
// can run dry after a number of allocations), float comparisons, and helpers that lay down muscle
// clip curve data in an arena.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Kinemo/Clip.h"
#include "Runtime/Kinemo/KinemoMathTypes.h"
#include "Runtime/Kinemo/ValueArrayConstant.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"
#include "ClipDataWriters.h"

namespace kinemotest
{
// Counts allocations, checks that every block is given back once and that alignments are kept.
class RecordingAllocator final : public kinemo::memory::Allocator
{
public:
    // Allocations after the first `budget` ones fail.
    explicit RecordingAllocator(size_t budget = SIZE_MAX) : m_Budget(budget) {}
    ~RecordingAllocator() override
    {
        EXPECT_TRUE(m_Live.empty()) << m_Live.size() << " blocks were never given back";
        for (const auto& [pointer, alignment] : m_Live)
            ::operator delete(pointer, std::align_val_t(alignment));
    }

    void* Allocate(size_t size, size_t alignment) override
    {
        ++m_Allocations;
        if (m_Allocations > m_Budget)
            return nullptr;
        void* pointer = ::operator new(size == 0 ? 1 : size, std::align_val_t(alignment));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer) % alignment, 0u);
        m_Live[pointer] = alignment;
        m_Alignments.push_back(alignment);
        return pointer;
    }
    void Deallocate(void* pointer) override
    {
        const auto found = m_Live.find(pointer);
        ASSERT_NE(found, m_Live.end()) << "a block given back twice or never handed out";
        ::operator delete(pointer, std::align_val_t(found->second));
        m_Live.erase(found);
    }

    size_t GetAllocationCount() const { return m_Allocations; }
    size_t GetLiveCount() const { return m_Live.size(); }
    // The alignments asked for, in order.
    const std::vector<size_t>& GetAlignments() const { return m_Alignments; }

private:
    size_t m_Budget;
    size_t m_Allocations = 0;
    std::map<void*, size_t> m_Live;
    std::vector<size_t> m_Alignments;
};

// Normalised results differ from exact maths in the last bits.
inline void ExpectNear(float actual, float expected, const char* what = "")
{
    EXPECT_NEAR(actual, expected, 2e-6f * std::max(1.0f, std::fabs(expected))) << what;
}
inline void ExpectNear(const kinemo::math::float4& actual, const kinemo::math::float4& expected, const char* what = "")
{
    ExpectNear(actual.x, expected.x, what);
    ExpectNear(actual.y, expected.y, what);
    ExpectNear(actual.z, expected.z, what);
    ExpectNear(actual.w, expected.w, what);
}
inline void ExpectNear(const kinemo::math::float3& actual, const kinemo::math::float3& expected, const char* what = "")
{
    ExpectNear(actual.x, expected.x, what);
    ExpectNear(actual.y, expected.y, what);
    ExpectNear(actual.z, expected.z, what);
}

// The curve data of a clip, laid down in an arena by MakeClip.
struct ClipCurves
{
    std::vector<uint32_t> stream;
    uint32_t streamedCurves = 0;
    int32_t denseFrames = 0;
    uint32_t denseCurves = 0;
    float sampleRate = 0.0f;
    float beginTime = 0.0f;
    std::vector<float> denseSamples;
    std::vector<float> constants;
};

inline kinemo::Clip* MakeClip(kinemo::memory::ChainedAllocator& arena, const ClipCurves& curves)
{
    kinemo::Clip* clip = arena.Construct<kinemo::Clip>();
    CopyToArena(arena, curves.stream, clip->m_StreamedClip.dataSize, clip->m_StreamedClip.data);
    clip->m_StreamedClip.curveCount = curves.streamedCurves;
    kinemo::DenseClip& dense = clip->m_DenseClip;
    dense.m_FrameCount = curves.denseFrames;
    dense.m_CurveCount = curves.denseCurves;
    dense.m_SampleRate = curves.sampleRate;
    dense.m_BeginTime = curves.beginTime;
    CopyToArena(arena, curves.denseSamples, dense.m_SampleArraySize, dense.m_SampleArray);
    CopyToArena(arena, curves.constants, clip->m_ConstantClip.dataSize, clip->m_ConstantClip.data);
    return clip;
}

// A value array constant in an arena, its values given as {id, type id, type, index}.
inline kinemo::ValueArrayConstant* MakeConstant(kinemo::memory::ChainedAllocator& arena, const std::vector<kinemo::ValueConstant>& values)
{
    kinemo::ValueArrayConstant* constant = arena.Construct<kinemo::ValueArrayConstant>();
    CopyToArena(arena, values, constant->m_Count, constant->m_ValueArray);
    return constant;
}
}
